/*
 * Requires the GSM encoder and decoder to match FFmpeg's Microsoft variant bit for bit, in blocks
 * of 65 bytes for 320 samples. The sizes 319 and 64 are each one short of a block.
 */
#include <gtest/gtest.h>

#include "codecs/gsm/gsm.h"
#include "tests/support/codec_driver.h"
#include "tests/support/files.h"
#include "tests/support/tools.h"

namespace tonvert::test {
namespace {

TEST(GsmInterop, CodesAsFfmpegDoes) {
  const PcmFormat format = {8000, 1};
  const Samples tone = Tones(format, 6400);
  const Bytes file = FfmpegEncode(format, ToBytes(tone), "-c:a gsm_ms", "wav");
  Bytes blocks = ParseWav(file).Data;

  CGsm encoder(8000);
  EXPECT_EQ(EncodeStream(encoder, tone, 319), blocks);

  Append(blocks, Noise(64));  // not enough for another
  CGsm decoder(8000);
  EXPECT_EQ(DecodeStream(decoder, blocks, 1).Pcm, FfmpegDecode(file, "wav"));
}

}  // namespace
}  // namespace tonvert::test
