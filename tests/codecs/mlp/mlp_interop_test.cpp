/*
 * Decodes MLP streams made by FFmpeg and compares the result with FFmpeg's own decoding. The codec
 * is lossless, so the samples have to be equal. Further tests start in mid-stream and feed in
 * damage and noise.
 */
#include <gtest/gtest.h>

#include <limits>

#include "codecs/mlp/mlp_decoder.h"
#include "tests/support/codec_checks.h"
#include "tests/support/tools.h"

namespace tonvert::test {
namespace {

using MLP_DECODER::CMlpDecoder;

Bytes EncodeTones(const PcmFormat& format) {
  PcmFormat source = format;
  // The tones are handed over as 16-bit samples whatever depth is asked for; for 24 bits FFmpeg
  // widens them itself.
  source.BitsPerSample = 16;
  // The gain fills the low bits.
  const std::string depth = format.BitsPerSample == 24 ? "-af volume=0.9 -sample_fmt s32" : "";
  return FfmpegEncode(source, ToBytes(Tones(format, 20000)), "-strict -2 " + depth, "mlp");
}

TEST(MlpInterop, DecodesExactlyAsFfmpegDoes) {
  for (const PcmFormat& format : {CdFormat, {96000, 2, 24, 0x3}, {48000, 6, 16, 0x3F}}) {
    const Bytes stream = EncodeTones(format);
    const DecodedStream decoded = DecodeAtAnyCut(MakerOf<CMlpDecoder>(), stream);
    EXPECT_EQ(decoded.Formats, std::vector{format});
    EXPECT_TRUE(decoded.Pcm == FfmpegDecode(stream, "mlp", format.BitsPerSample));
  }
}

TEST(MlpInterop, StartsAtTheFirstMajorSync) {
  CMlpDecoder decoder;
  EXPECT_EQ(decoder.Info().Format, PcmFormat{});
  const Bytes stream = EncodeTones(CdFormat);
  // Without its first 11 bytes the opening sync is gone, so decoding waits for the next one. That
  // may cost at most 2000 of the 20000 stereo frames.
  EXPECT_GT(DecodeStream(decoder, ByteView(stream).subspan(11)).Pcm16().size(), 2 * 18000u);
  EXPECT_EQ(decoder.Info().Format, CdFormat);
  EXPECT_EQ(decoder.Info().Name, "Meredian Lossless");
}

TEST(MlpInterop, SurvivesBadData) {
  ExpectRecoveryFromDamage(MakerOf<CMlpDecoder>(), EncodeTones(CdFormat),
                           std::numeric_limits<double>::infinity());
  ExpectNoiseToPass(MakerOf<CMlpDecoder>(), 8192);
}

}  // namespace
}  // namespace tonvert::test
