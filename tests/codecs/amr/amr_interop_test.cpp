/*
 * Encodes a second of tone in each AMR mode and compares our decoder's output with SoX, bit for
 * bit, and with FFmpeg, by length and level only.
 */
#include <gtest/gtest.h>

#include "codecs/amr/amr.h"
#include "tests/support/codec_driver.h"
#include "tests/support/tools.h"

namespace tonvert::test {
namespace {

// SoX has the same fixed-point decoders. FFmpeg's are its own, and play a steady tone softer.
void ExpectToolsToDecodeEveryMode(int rate, std::string_view magic, std::string_view extension) {
  const PcmFormat format = {rate, 1};
  const Samples tone = Tones(format, rate);
  // The mode numbers run without gaps from 0, so the first invalid one ends the loop for either
  // band.
  for (int mode = 0; AmrParams{rate, mode}.IsValid(); ++mode) {
    const Bytes stream = EncodeStream(*MakeAmrEncoder({rate, mode}), tone);
    // The tools need the magic to know the file; our decoder takes the frames without it.
    Bytes file(magic.begin(), magic.end());
    Append(file, stream);

    const auto decoder = MakeAmrDecoder({WaveTag::Amr, 1, static_cast<uint32_t>(rate)});
    const DecodedStream ours = DecodeStream(*decoder, stream, 1000);
    EXPECT_EQ(ours.Pcm, RunTool("sox", file, extension, "", "s16")) << mode;

    const Samples theirs = ToSamples(FfmpegDecode(file, "amr"));
    EXPECT_EQ(theirs.size(), ours.Pcm16().size()) << mode;
    // The level may lie between 0.25 and 0.55.
    EXPECT_NEAR(ToneLevel(theirs, rate, ToneFrequency(format, 0)), 0.4, 0.15) << mode;
  }
}

TEST(AmrInterop, NarrowBand) { ExpectToolsToDecodeEveryMode(8000, "#!AMR\n", "amr-nb"); }
TEST(AmrInterop, WideBand) { ExpectToolsToDecodeEveryMode(16000, "#!AMR-WB\n", "amr-wb"); }

}  // namespace
}  // namespace tonvert::test
