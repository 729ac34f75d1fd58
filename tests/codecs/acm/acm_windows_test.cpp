// The bridge over the codecs that come with the system.
#include <gmock/gmock.h>

#include "codecs/acm/acm_driver.h"
#include "codecs/g711/g711.h"
#include "core/format_error.h"
#include "tests/support/codec_driver.h"

namespace tonvert::test {
namespace {

constexpr auto Decode = CAcmDriver::Mode::Decode;
constexpr auto Encode = CAcmDriver::Mode::Encode;
constexpr PcmFormat Telephone = {8000, 1, 16, 0x1};
constexpr WaveFormat Alaw = {WaveTag::Alaw, 1, 8000, 8000, 1, 8};

WaveFormat WithBlocksOf(uint16_t frames, WaveFormat format) {
  // The header came by value, so constants such as those in the case table can be extended freely.
  format.Extend(frames);
  return format;
}

// The average byte rates follow from the blocks: 256 bytes for 505 frames at 8000 Hz make 4055 a
// second, and 65 bytes for 320 frames make 1625.
TEST(SystemAcm, CodesBothWaysAtAnyCutAndNamesTheFormat) {
  const struct {
    WaveFormat Format;
    const char* Name;
    size_t BlockFrames;
    double Snr;
  } cases[] = {
      {Alaw, "A-Law", 1, 30},
      {WithBlocksOf(505, {WaveTag::ImaAdpcm, 1, 8000, 4055, 256, 4}), "ADPCM", 505, 20},
      {WithBlocksOf(320, {WaveTag::Gsm, 1, 8000, 1625, 65, 0}), "GSM 6.10", 320, 10},
  };
  const Samples tone = Tones(Telephone, 40001);
  for (const auto& [format, name, blockFrames, snr] : cases) {
    SCOPED_TRACE(name);
    // A second decoder takes the same stream byte by byte and must give the same samples.
    CAcmDriver encoder(format, Encode), decoder(format, Decode), bytewise(format, Decode);
    EXPECT_EQ(encoder.InputFormat(), Telephone);
    EXPECT_EQ(encoder.FrameLength(), blockFrames);
    EXPECT_THAT(encoder.Params().FormatName, testing::HasSubstr(name));

    const Bytes coded = EncodeStream(encoder, tone, 1000);
    const Samples decoded = DecodeStream(decoder, coded).Pcm16();
    // The last block is filled up, so the length rounds up to whole blocks: 40001 frames become 80
    // * 505 = 40400 with ADPCM.
    EXPECT_EQ(decoded.size(), (tone.size() + blockFrames - 1) / blockFrames * blockFrames);
    EXPECT_GT(Snr(tone, decoded), snr);
    EXPECT_EQ(DecodeStream(bytewise, coded, 1).Pcm16(), decoded);
  }
}

TEST(SystemAcm, DecodesALawAsWeDo) {
  // A-law has one byte per sample and a meaning for each byte value, so noise is a valid stream.
  const Bytes everyCode = Noise(8000);
  CAcmDriver bridge(Alaw, Decode);
  CAlaw ours(Telephone);
  EXPECT_EQ(DecodeStream(bridge, everyCode).Pcm, DecodeStream(ours, everyCode).Pcm);
}

TEST(SystemAcm, RefusesAFormatWithoutACodec) {
  // The tag is the one that ToyDriver answers to, but none is installed here.
  const WaveFormat unknown = {WaveTag{0x7001}, 1, 8000, 8000, 1, 8};
  EXPECT_THROW(CAcmDriver(unknown, Decode), FormatError);
  EXPECT_THROW(CAcmDriver(unknown, Encode), FormatError);
}

}  // namespace
}  // namespace tonvert::test
