// No tool writes most of the channel arrangements, so the frames here are made by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "codecs/dts/dts_decoder.h"
#include "tests/support/codec_checks.h"
#include "tests/support/signals.h"
#include "tests/support/silence.h"

namespace tonvert::test {
namespace {

// 256 samples at 48000 Hz in two subbands, the upper one vector-quantised. Only one coded channel
// is not silent; the LFE channel is the one behind the `channels` full ones.
Bytes Frame(uint32_t arrangement, int channels, bool hasLfe, int loudChannel) {
  constexpr uint32_t Size = 256;
  Bytes frame(Size);
  size_t position = 0;
  const auto put = [&](int bits, uint32_t value, int times = 1) {
    for (int i = bits * times - 1; i >= 0; --i, ++position) {
      frame[position / 8] |= (value >> i % bits & 1) << (7 - position % 8);
    }
  };
  const auto level = [&](int channel) { return channel == loudChannel ? 80u : 0u; };

  put(32, 0x7FFE8001);
  put(14, 0b1'11111'0'0000111);  // a normal frame without CRC, of eight blocks
  put(14, Size - 1);
  put(6, arrangement);
  put(9, 0b1101'01111);  // sample rate and bit rate
  put(12, hasLfe ? 2 : 0);
  put(17, 0b1'0'0111 << 11);  // predictor history, filter, version
  put(7, channels - 1);       // in one subframe
  put(10, 0, channels);       // subband counts, then first vector-quantised subbands
  put(5, 0, channels);        // no joint intensity, no transients
  put(3, 6, 2 * channels);    // plain numbers for scale factors and bit allocations,
  put(24, ~0u, channels);     // and for samples

  put(5, 0);             // one run of eight samples a subband
  put(2, 0, channels);   // no prediction
  put(5, 11, channels);  // eight bits a sample
  for (int channel = 0; channel < channels; ++channel) put(14, level(channel) << 7);
  put(10, 0, channels);                    // the vectors
  if (hasLfe) put(8, level(channels), 5);  // four samples and their scale factor
  for (int channel = 0; channel < channels; ++channel) put(8, level(channel), 8);
  put(16, 0xFFFF);
  return frame;
}

DecodedStream DecodeThrice(const Bytes& frame) {
  return DecodeAtAnyCut(MakerOf<DTS_DECODER::CDtsDecoder>(), Join({frame, frame, frame}));
}

TEST(Dts, PutsEveryArrangementOnItsSpeakers) {
  using enum Speaker;
  // The speakers in coded order. Arrangement 3 codes the sum and the difference of a pair.
  const std::map<uint32_t, std::vector<Speaker>> arrangements = {{0, {FC}},
                                                                 {1, {FL, FR}},
                                                                 {2, {FL, FR}},
                                                                 {4, {FL, FR}},
                                                                 {5, {FC, FL, FR}},
                                                                 {6, {FL, FR, BC}},
                                                                 {7, {FC, FL, FR, BC}},
                                                                 {8, {FL, FR, BL, BR}},
                                                                 {9, {FC, FL, FR, BL, BR}}};
  for (auto [arrangement, speakers] : arrangements) {
    speakers.push_back(LFE);
    const int channels = static_cast<int>(speakers.size());
    uint32_t mask = 0;
    for (const Speaker speaker : speakers) mask |= MaskOf(speaker);

    for (int loud = 0; loud < channels; ++loud) {
      SCOPED_TRACE(testing::Message() << "arrangement " << arrangement << ", channel " << loud);
      const DecodedStream decoded = DecodeThrice(Frame(arrangement, channels - 1, true, loud));
      ASSERT_EQ(decoded.Formats, (std::vector<PcmFormat>{{48000, channels, 16, mask}}));
      for (int channel = 0; channel < channels; ++channel) {
        const int peak = std::ranges::max(OneChannel(decoded.Pcm16(), channels, channel));
        EXPECT_EQ(peak > 10, channel == ChannelOf(mask, speakers[loud])) << peak;
      }
    }
  }
}

TEST(Dts, SkipsWiderArrangementsInSilence) {
  const Bytes stereo = Frame(2, 2, false, 0);
  const Silence silence;
  for (uint32_t arrangement = 10; arrangement < 16; ++arrangement) {
    const int channels = arrangement < 13 ? 6 : arrangement == 13 ? 7 : 8;
    EXPECT_TRUE(DecodeThrice(Join({Frame(arrangement, channels, false, 0), stereo})).Pcm ==
                DecodeThrice(stereo).Pcm);
  }
  EXPECT_EQ(DecodeThrice(stereo).Pcm16().size(), 3 * 256 * 2u);
}

}  // namespace
}  // namespace tonvert::test
