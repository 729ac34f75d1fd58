/*
 * Checks the wrappers around FFmpeg's codecs: what form decoded samples take, and how failures are
 * told. A codec that cannot be opened throws from the constructor, while a packet that cannot be
 * decoded only makes Decode return false.
 */
#include <gtest/gtest.h>

#include "codecs/avcodec/av_decoder.h"
#include "codecs/avcodec/av_encoder.h"
#include "core/format_error.h"
#include "tests/support/signals.h"
#include "tests/support/silence.h"

namespace tonvert::test {
namespace {

// The library's PCM "decoders" hand their input over in each of its sample formats.
TEST(AvDecoder, DeliversEverySampleFormatAsInterleavedPcm) {
  // Floats become 16-bit samples by a factor of 32767, with the fraction cut off: 0.5 gives 16383.
  // The 7.0 is clipped.
  const std::vector<float> floats = {1.0f, -1.0f, 7.0f, 0.5f};
  const struct {
    const char* Codec;
    int Channels;
    Bytes Packet;
    int Bits;
    Bytes Pcm;
  } cases[] = {
      {"pcm_f32le", 2, ToBytes(AsBytes(std::span(floats))), 16,
       ToBytes(Samples{32767, -32767, 32767, 16383})},
      {"pcm_s16le", 1, {1, 2, 3, 4}, 16, {1, 2, 3, 4}},
      {"pcm_s16le_planar", 2, ToBytes(Samples{1, 2, -3, -4}), 16, ToBytes(Samples{1, -3, 2, -4})},
      {"pcm_s16le_planar", 3, ToBytes(Samples{1, 2, 3, 4, 5, 6}), 16,
       ToBytes(Samples{1, 3, 5, 2, 4, 6})},
      {"pcm_s24le", 2, {1, 2, 3, 4, 5, 0xF6}, 24, {1, 2, 3, 4, 5, 0xF6}},
      {"pcm_s32le_planar", 1, {1, 2, 3, 0xF4}, 32, {1, 2, 3, 0xF4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Codec);
    AvDecoder decoder({.Codec = c.Codec, .SampleRate = 8000, .Channels = c.Channels});
    DecodedPcm pcm;
    ASSERT_TRUE(decoder.Decode(c.Packet, pcm));
    EXPECT_EQ(pcm.GetStretch(0).Format, (PcmFormat{8000, c.Channels, c.Bits}));
    EXPECT_EQ(ToBytes(pcm.GetStretch(0).Samples), c.Pcm);
  }
}

TEST(AvCodec, RefusesAndRejectsWithoutAWord) {
  const Silence silence;
  EXPECT_THROW(AvDecoder({.Codec = "no such codec"}), FormatError);
  EXPECT_THROW(AvDecoder({.Codec = "wmav2", .SampleRate = 8000, .Channels = 5}), FormatError);
  // AC-3 has no such sample rate.
  EXPECT_THROW(AvEncoder("ac3", AvSampleType::Float, {12345, 2}), FormatError);

  AvDecoder decoder({.Codec = "mlp"});
  DecodedPcm pcm;
  EXPECT_FALSE(decoder.Decode(Noise(100), pcm));
  EXPECT_FALSE(decoder.Decode({}, pcm));
}

}  // namespace
}  // namespace tonvert::test
