/*
 * Checks the two G.711 codecs against FFmpeg in both directions. Decoding has to match exactly,
 * while encoding is judged by the noise left once FFmpeg has decoded the result.
 */
#include <gtest/gtest.h>

#include "codecs/g711/g711.h"
#include "tests/support/codec_driver.h"
#include "tests/support/tools.h"

namespace tonvert::test {
namespace {

template <class Codec>
void ExpectAgreementWithFfmpeg(const std::string& rawFormat) {
  const PcmFormat format = {8000, 1};
  const std::string asInput = "-f " + rawFormat + " -ar 8000";
  Codec codec(format);

  // 8000 bytes are about 31 for each of the 256 codes.
  const Bytes everyCode = Noise(8000);
  EXPECT_EQ(DecodeStream(codec, everyCode).Pcm, FfmpegDecode(everyCode, "raw", 16, asInput));

  const Samples tone = Tones(format, 8000);
  EXPECT_GT(Snr(tone, ToSamples(FfmpegDecode(EncodeStream(codec, tone), "raw", 16, asInput))), 35);
}

TEST(G711Interop, ALaw) { ExpectAgreementWithFfmpeg<CAlaw>("alaw"); }
TEST(G711Interop, MuLaw) { ExpectAgreementWithFfmpeg<CUlaw>("mulaw"); }

}  // namespace
}  // namespace tonvert::test
