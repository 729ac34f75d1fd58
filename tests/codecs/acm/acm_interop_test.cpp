/*
 * Feeds float WAV files written by FFmpeg through the ACM bridge and expects the original 16-bit
 * samples back, give or take one step.
 */
#include <gtest/gtest.h>

#include "codecs/acm/acm_driver.h"
#include "tests/support/codec_driver.h"
#include "tests/support/files.h"
#include "tests/support/tools.h"

namespace tonvert::test {
namespace {

TEST(AcmInterop, DecodesTheFloatFilesOfFfmpeg) {
  for (const PcmFormat& format : {PcmFormat{8000, 1, 16, 0x4}, CdFormat, {48000, 6, 16, 0x60F}}) {
    const Samples tones = Tones(format, 20000);
    const Wave wave = ParseWav(FfmpegEncode(format, ToBytes(tones), "-c:a pcm_f32le", "wav"));
    CAcmDriver decoder(wave.Format, CAcmDriver::Mode::Decode);
    // The odd chunk size makes cuts fall inside the four-byte floats.
    const DecodedStream decoded = DecodeStream(decoder, wave.Data, 100001);
    EXPECT_EQ(decoded.Formats, std::vector{format});
    EXPECT_EQ(decoded.Pcm16().size(), tones.size());
    EXPECT_LE(MaxDifference(tones, decoded.Pcm16()), 1);
  }
}

}  // namespace
}  // namespace tonvert::test
