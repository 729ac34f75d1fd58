/*
 * Checks the AAC encoder and decoder against FFmpeg in both directions: its streams go through our
 * decoder, and ours through FFmpeg and ffprobe. Sample counts are compared as well as
 * signal-to-noise ratios, so that a lost end shows up. FfmpegDecodeAac removes the priming frame
 * first, without which the two outputs would not line up.
 */
#include <gtest/gtest.h>

#include "codecs/aac/aac_decoder.h"
#include "codecs/aac/aac_encoder.h"
#include "tests/support/codec_checks.h"
#include "tests/support/tools.h"

namespace tonvert::test {
namespace {

using AAC_DECODER::AacDecoderParams;
using AAC_DECODER::CAACDecoder;
using AAC_ENCODER::CAACEncoder;

// FFmpeg delivers the frame that primes the filter bank; we do not.
constexpr size_t FrameLength = 1024;

Samples FfmpegDecodeAac(ByteView stream, int channels) {
  // Left to guess, it can take a stream of two frames for FLAC.
  const Samples all = ToSamples(FfmpegDecode(stream, "aac", 16, "-f aac"));
  // The samples are interleaved, so stereo loses 1024 * 2 = 2048 values. A shorter result becomes
  // empty.
  return {all.begin() + std::min<ptrdiff_t>(FrameLength * channels, std::ssize(all)), all.end()};
}

TEST(AacInterop, DecodesAsFfmpegDoes) {
  // The last two layouts are not standard ones, and are described within the stream.
  const PcmFormat formats[] = {CdFormat,
                               {16000, 1, 16, 0x3},
                               {48000, 6, 16, 0x3F},
                               {48000, 8, 16, 0x63F},
                               {48000, 4, 16, 0x33},
                               {48000, 3}};
  for (const PcmFormat& format : formats) {
    SCOPED_TRACE(format.Channels);
    // Substituted noise differs from decoder to decoder.
    const Bytes stream = FfmpegEncode(format, ToBytes(Tones(format, 10000)), "-aac_pns 0", "aac");
    const Samples expected = FfmpegDecodeAac(stream, format.Channels);
    const DecodedStream decoded = DecodeAtAnyCut(MakerOf<CAACDecoder>(AacDecoderParams{}), stream);
    EXPECT_EQ(decoded.Formats, std::vector{format});
    EXPECT_EQ(decoded.Pcm16().size(), expected.size());
    // 70 dB allows an error of about 1/3000 of the signal's amplitude: room for rounding, but not
    // for decoding something else.
    EXPECT_GT(Snr(expected, decoded.Pcm16()), 70);
  }
}

TEST(AacInterop, FfmpegFindsEverySpeakerAndTheLastSample) {
  using enum AacObjectType;
  const struct {
    AacObjectType ObjectType;
    uint32_t Mask;
    const char* Profile;
    const char* Layout;
  } cases[] = {{Main, 0x3, "Main", "stereo"}, {Ltp, 0x1, "LTP", "mono"}, {Lc, 0x7, "LC", "3.0"},
               {Lc, 0xB, "LC", "2.1"},        {Lc, 0x107, "LC", "4.0"},  {Lc, 0x33, "LC", "quad"},
               {Main, 0x3F, "Main", "5.1"},   {Lc, 0x63F, "LC", "7.1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Layout);
    // One for each bit of the mask: 0x107 has four, which makes the bitrate 96 * 4 = 384.
    const int channels = CountSpeakers(c.Mask);
    CAACEncoder encoder({.Channels = channels,
                         .ChannelMask = c.Mask,
                         .Bitrate = 96 * channels,
                         .ObjectType = c.ObjectType,
                         .UseTns = channels == 3});
    const Samples tones = Tones(encoder.InputFormat(), 12 * FrameLength);
    const Bytes stream = EncodeStream(encoder, tones, 1000);
    EXPECT_EQ(Ffprobe(stream, "aac", "stream=profile"), c.Profile);
    EXPECT_EQ(Ffprobe(stream, "aac", "stream=channel_layout"), c.Layout);

    const Samples decoded = FfmpegDecodeAac(stream, channels);
    ExpectTonesInPlace(encoder.InputFormat(), decoded);
    ASSERT_EQ(decoded.size(), tones.size());
    // At 44100 Hz, 10 ms are 441 samples of each channel. The end is measured by itself, because
    // damage there would hardly move a ratio over all twelve frames.
    const size_t last10Ms = 441 * channels;
    EXPECT_GT(Snr(SampleView(tones).last(last10Ms), SampleView(decoded).last(last10Ms)), 15);
  }
}

TEST(AacInterop, TheFirstAndLastSamplesSurviveBothDecoders) {
  // Less than a frame, exactly one, one sample more, and one short of three: 2, 1024, 1025 and
  // 3071.
  for (const size_t length : {size_t{2}, FrameLength, FrameLength + 1, 3 * FrameLength - 1}) {
    SCOPED_TRACE(length);
    Samples clicks(length);
    clicks.front() = clicks.back() = 20000;
    CAACEncoder encoder({.Channels = 1, .Bandwidth = 20000});
    const Bytes stream = EncodeStream(encoder, clicks);
    CAACDecoder decoder({});
    for (const Samples& decoded :
         {DecodeStream(decoder, stream).Pcm16(), FfmpegDecodeAac(stream, 1)}) {
      // Decoders may deliver padding after the end, so only a lower bound holds. The indexing
      // below depends on it.
      ASSERT_GE(decoded.size(), length);
      // Lossy coding blunts a click, so 60 % of its height is enough.
      EXPECT_GT(decoded[0], 12000);
      EXPECT_GT(decoded[length - 1], 12000);
    }
  }
}

TEST(AacInterop, BandwidthLimitsWhatIsCoded) {
  const auto levelWith = [](int32_t bandwidth) {
    CAACEncoder encoder({.Channels = 1, .Bandwidth = bandwidth});
    const Bytes stream = EncodeStream(encoder, Tone({44100, 1}, 20000, 10000));
    return ToneLevel(FfmpegDecodeAac(stream, 1), 44100, 10000);
  };
  // The tone at 10000 Hz lies above a bandwidth of 5000 and must vanish, while with -1 it must
  // come through.
  EXPECT_LT(levelWith(5000), 0.01);
  EXPECT_GT(levelWith(-1), 0.3);
}

}  // namespace
}  // namespace tonvert::test
