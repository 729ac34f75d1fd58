/*
 * Tests the Vorbis codec without outside tools, mostly by encoding tones, noise or silence and
 * decoding the result again. Some tests read the Ogg pages directly to check the end mark, the
 * serial number and the stated bit rates. Others compare whole encoded streams to find where
 * settings are limited, or write a codebook bit by bit to test the memory budget.
 */
#include <gtest/gtest.h>

#include <limits>

#include "codecs/vorbis/codebook_budget.h"
#include "core/format_error.h"
#include "tests/codecs/vorbis/vorbis_streams.h"

namespace tonvert::test {
namespace {

// A frame is two channels of 16 bits, hence 4 bytes.
Samples CdNoise(size_t frames) { return ToSamples(Noise(frames * 4)); }

Samples RoundTrip(const VorbisEncoderParams& params, SampleView pcm) {
  return DecodeStream(*VorbisDecoder(), EncodeVorbis(params, pcm)).Pcm16();
}

// Steps from page to page by their sizes until one fills all that remains. Anything that is not a
// page makes value() throw, and with it the test fails.
OggPage LastPage(ByteView stream) {
  while (OggPage::Read(stream).value().Size() < stream.size()) {
    stream = stream.subspan(OggPage::Read(stream)->Size());
  }
  return *OggPage::Read(stream);
}

TEST(Vorbis, EndsEveryStreamAtItsExactLength) {
  for (const VorbisMode mode : {VorbisMode::Quality, VorbisMode::ConstantBitrate}) {
    // Zero frames must still give a page that ends the stream. For 9001 frames the input is 18002
    // samples and the PCM must come back as 36004 bytes, with no padding from the last block.
    for (const size_t frames : {0, 1, 1024, 9001}) {
      const Bytes stream = EncodeVorbis({.Mode = mode}, Samples(frames * 2));
      EXPECT_TRUE(LastPage(stream).EndsStream()) << frames;
      EXPECT_EQ(LastPage(stream).SerialNumber(), 55555u);
      EXPECT_EQ(DecodeAtAnyCut(VorbisDecoder, stream).Pcm.size(), frames * 4);
    }
  }
}

TEST(Vorbis, FollowsChainedStreams) {
  const Bytes first = EncodeVorbis({}, Tones(CdFormat, 9000));
  const Bytes second = EncodeVorbis({8000, 1}, Tones({8000, 1}, 500));
  ASSERT_LT(second.size(), 4096u);

  COggVorbisDecoder decoder;
  // The same decoder takes both streams in turn, so the second also shows that it can start over
  // after an ended stream. Its 500 mono frames make 1000 bytes.
  const Bytes firstPcm = DecodeStream(decoder, first).Pcm;
  EXPECT_EQ(decoder.Info().Bitrate, 128000);
  const Bytes secondPcm = DecodeStream(decoder, second).Pcm;
  EXPECT_EQ(secondPcm.size(), 1000u);

  // A stream that breaks off inside a page costs the next one nothing.
  const ByteView brokenOff = ByteView(first).first(200);
  const DecodedStream chain = DecodeAtAnyCut(VorbisDecoder, Join({first, brokenOff, second}));
  EXPECT_TRUE(chain.Pcm == Join({firstPcm, secondPcm}));
  // The broken stream must leave no trace here either, so CdFormat is listed once.
  EXPECT_EQ(chain.Formats, (std::vector<PcmFormat>{CdFormat, {8000, 1, 16, 1}}));
}

TEST(Vorbis, StatesTheBitRatesOfEachManagedMode) {
  using MaximumNominalMinimum = std::array<int32_t, 3>;
  const auto stated = [](VorbisMode mode) {
    const Bytes stream = EncodeVorbis(
        {.Bitrate = 96000, .MinBitrate = 80000, .MaxBitrate = 160000, .Mode = mode}, {});
    // The rates follow 16 bytes of the identification header: 7 for the packet type and name, 4
    // for the version, 1 for the channels and 4 for the sample rate. The header is there even
    // though no PCM was encoded.
    return LoadLe<MaximumNominalMinimum>(&OggPage::Read(stream).value().Body()[16]);
  };
  EXPECT_EQ(stated(VorbisMode::ConstantBitrate), (MaximumNominalMinimum{96000, 96000, 96000}));
  // The nominal rate is the midpoint of the range, (80000 + 160000) / 2, and the 96000 in Bitrate
  // plays no part.
  EXPECT_EQ(stated(VorbisMode::BitrateRange), (MaximumNominalMinimum{160000, 120000, 80000}));
  EXPECT_EQ(stated(VorbisMode::NominalBitrate), (MaximumNominalMinimum{0, 96000, 0}));
}

TEST(Vorbis, LimitsItsSettings) {
  const Samples noise = CdNoise(5000);
  const auto encode = [&](const VorbisEncoderParams& params) {
    return EncodeVorbis(params, noise);
  };
  // A value beyond a limit must give the same bytes as the limit itself. The EXPECT_NE lines show
  // that a setting changes the stream at all; without them, a setting that was ignored would pass
  // too.
  EXPECT_EQ(encode({.Quality = -500}), encode({.Quality = -100}));
  EXPECT_EQ(encode({.Quality = 12000}), encode({.Quality = 1000}));
  EXPECT_EQ(encode({.LowPassFrequency = 1000}), encode({.LowPassFrequency = 2000}));
  EXPECT_NE(encode({.LowPassFrequency = 2000}), encode({}));
  EXPECT_EQ(encode({.ImpulseBlockBias = -99}), encode({.ImpulseBlockBias = -15}));
  EXPECT_NE(encode({.ImpulseBlockBias = -15}), encode({}));

  // These are refused and not moved to a limit. NaN compares false with every bound, so an
  // ordinary range check written as two comparisons lets it through.
  for (const VorbisEncoderParams& params : std::initializer_list<VorbisEncoderParams>{
           {.SampleRate = 0},
           {.SampleRate = 1000000},
           {.Channels = 19},
           {.Mode = VorbisMode{}},
           {.Bitrate = 1000, .Mode = VorbisMode::ConstantBitrate},
           {.Volume = std::numeric_limits<double>::quiet_NaN()}}) {
    EXPECT_THROW(COggVorbisEncoder{params}, FormatError);
  }
}

TEST(Vorbis, AppliesTheVolumeAndClipsOnDecoding) {
  const Samples tones = Tones(CdFormat, 9000);
  EXPECT_NEAR(Rms(RoundTrip({.Volume = 50}, tones)) / Rms(tones), 0.5, 0.01);
  // The volume is a percentage, and this one lies far beyond the range of a float. The samples
  // must stop at both ends of 16 bits and not wrap round. For a range, minmax returns copies, so
  // the temporary samples need not outlive the call.
  const auto [lowest, highest] = std::ranges::minmax(RoundTrip({.Volume = 1e300}, tones));
  EXPECT_EQ(lowest, -32768);
  EXPECT_EQ(highest, 32767);
}

TEST(Vorbis, FindsItsPagesAgain) {
  const Bytes stream = EncodeVorbis({}, CdNoise(3 * 44100));
  ExpectRecoveryFromDamage(VorbisDecoder, stream, 200);
  ExpectNoiseToPass(VorbisDecoder, OggPage::FixedSize);
}

TEST(Vorbis, TurnsDownCodebooksThatWouldExhaustMemory) {
  // One book of one dimension, whose 2^n entries all have codes of n bits.
  const auto fits = [](int n) {
    oggpack_buffer bits;
    oggpack_writeinit(&bits);
    // The length is stored less one, hence n - 1. The count 1 << n needs n + 1 bits, and in the
    // 24-bit field for the entries 23 is the largest n that fits.
    for (const auto& [value, width] : std::initializer_list<std::pair<int, int>>{{0, 32},
                                                                                 {0, 24},
                                                                                 {0, 8},
                                                                                 {0x564342, 24},
                                                                                 {1, 16},
                                                                                 {1 << n, 24},
                                                                                 {1, 1},
                                                                                 {n - 1, 5},
                                                                                 {1 << n, n + 1},
                                                                                 {0, 4},
                                                                                 {0, 32}}) {
      oggpack_write(&bits, value, width);
    }
    // endbyte leaves out a last partial byte. The 32 zero bits written at the end make sure that
    // nothing of the book is lost with it.
    const bool result = FitsCodebookBudget({bits.buffer, static_cast<size_t>(bits.endbyte)});
    oggpack_writeclear(&bits);
    return result;
  };
  EXPECT_TRUE(fits(16));
  // A header of about 24 bytes asks for 8388608 entries here, against 65536 above, so its own size
  // gives no warning.
  EXPECT_FALSE(fits(23));
}

}  // namespace
}  // namespace tonvert::test
