/*
 * Tests the G.72x codecs without outside tools: which parameters they accept, how they split input
 * into groups and frames, and what they do at the end of a stream. Decode reports how many bytes
 * it consumed; the caller keeps the rest and hands it to DecodeLast, which takes smaller units.
 */
#include "codecs/g72x/g72x.h"

#include <gtest/gtest.h>

#include "codecs/g72x/g723_1.h"
#include "codecs/g72x/g729.h"
#include "core/format_error.h"
#include "tests/support/codec_checks.h"

namespace tonvert::test {
namespace {

using enum CodecType;

constexpr PcmFormat Format = {8000, 1};

template <class Codec, class Params>
Samples RoundTrip(const Params& params, SampleView samples) {
  // Two objects, so that the decoder can't profit from state left by the encoder.
  Codec encoder(params);
  Codec decoder(params);
  return DecodeStream(decoder, EncodeStream(encoder, samples)).Pcm16();
}

TEST(G72x, HasACoderOnlyForTheWidthsOfItsType) {
  for (const G72xParams params : {G72xParams{G721, 8000, 3},
                                  {G723, 8000, 2},
                                  {G723, 8000, 4},
                                  {G726, 8000, 0},
                                  {G726, 8000, 1},
                                  {G726, 8000, 6},
                                  {G726, 0, 4}}) {
    EXPECT_THROW(CG72x{params}, FormatError) << params.BitsPerCode;
  }
  const WaveFormat withoutWidth{WaveTag::G721, 1, 8000};
  EXPECT_EQ(CG72x(G72xParams::FromHeader(G721, withoutWidth)).Info().Name, "G.721");
}

TEST(G72x, DecodesWholeGroupsAndAtTheEndWholeCodes) {
  const Bytes stream = Noise(160);
  const ByteView cut = std::span(stream).first(159);
  CG72x decoder({G723, 8000, 5});
  DecodedPcm pcm;
  // With 5-bit codes, Decode takes 80 of the 159 bytes, which is 128 samples. The other 79 bytes
  // hold 126 whole codes and 2 spare bits, so 254 samples come out in all, or 159 * 8 / 5 rounded
  // down.
  EXPECT_EQ(decoder.Decode(cut, pcm), 80u);
  decoder.DecodeLast(cut.subspan(80), pcm);

  CG72x uncut({G723, 8000, 5});
  Samples expected = DecodeStream(uncut, stream).Pcm16();
  expected.resize(159 * 8 / 5);
  EXPECT_EQ(ToSamples(pcm.GetStretch(0).Samples), expected);
}

TEST(G72x, LimitsWhatOvershootsFullScale) {
  const Samples loud = Tones(Format, 8000, 0.999);
  for (const int bits : {2, 3, 4, 5}) {
    const Samples decoded = RoundTrip<CG72x>(G72xParams{G726, 8000, bits}, loud);
    // A sample that wrapped round instead of being limited would be off by nearly 65536. The first
    // 400 samples are left out because the coder is still adapting.
    EXPECT_LT(MaxDifference(SampleView(loud).subspan(400), SampleView(decoded).subspan(400)), 16000)
        << bits;
  }
}

TEST(G729, EncodesWhatItsLookAheadHoldsAtTheEnd) {
  const Samples tone = Tones(Format, 1600);
  const Samples decoded = RoundTrip<CG729>(8000, tone);
  // 1600 samples fill 20 frames of 80. The 21st carries the 40 samples of look-ahead, which is why
  // sound must still follow sample 1600.
  ASSERT_EQ(decoded.size(), 1680u);
  EXPECT_GT(Rms(SampleView(decoded).subspan(1600, 40)), Rms(tone) / 2);

  // The padding of a last frame may have pushed it out already.
  EXPECT_EQ(RoundTrip<CG729>(8000, Tones(Format, 760)).size(), 800u);
}

TEST(G729, HasNothingForASecondEnd) {
  CG729 encoder(8000);
  // Two frames of 10 bytes: one for the input and one for the look-ahead.
  EXPECT_EQ(EncodeStream(encoder, Tones(Format, 80)).size(), 20u);
  EXPECT_EQ(EncodeStream(encoder, Samples{}), Bytes{});
}

TEST(G723_1, FramesEveryTypeAndWaitsForTheLargestUntilTheEnd) {
  Bytes stream;
  for (const auto& [type, size] : {std::array{2, 4}, {3, 1}, {0, 24}, {1, 20}, {3, 1}}) {
    stream.push_back(static_cast<uint8_t>(type));
    Append(stream, Bytes(size - 1));
  }
  G723_1_CODEC::CG723_1 decoder;
  DecodedPcm pcm;
  // Decode goes on only while 24 bytes, the largest frame, are left. After 4 + 1 + 24 = 29 bytes
  // there are 21, so the last two frames wait for DecodeLast.
  EXPECT_EQ(decoder.Decode(stream, pcm), 29u);
  decoder.DecodeLast(std::span(stream).subspan(29), pcm);
  EXPECT_EQ(pcm.GetStretch(0).Samples.size(), 5 * 480u);
}

TEST(G72x, EveryDecoderTakesNoiseQuietly) {
  // The limits are one below the unit of each decoder: 80 bytes as above, a 10-byte G.729 frame
  // and the largest G.723.1 frame of 24.
  ExpectNoiseToPass(MakerOf<CG72x>(G72xParams{G726, 8000, 5}), 79);
  ExpectNoiseToPass(MakerOf<CG729>(8000), 9);
  ExpectNoiseToPass(MakerOf<G723_1_CODEC::CG723_1>(), 23);
}

}  // namespace
}  // namespace tonvert::test
