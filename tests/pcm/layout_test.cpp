/*
 * Checks how the channels of one speaker layout are shared out among those of another, and how the
 * mixer rounds and limits the sums. For the layouts, each input channel carries its own tone, and
 * MeasureShares finds how much of each tone reaches each output channel; ExpectShares compares
 * that matrix with a table. The other tests compare samples directly, for routes that must not
 * lose a bit and for sums that clip.
 */
#include <gmock/gmock.h>

#include "tests/pcm/conversion.h"

namespace tonvert::test {
namespace {

// A row for each output channel, with the share of each input channel.
using Shares = std::vector<std::vector<double>>;

constexpr double H = 0.7071;   // -3 dB
// This is 10^(1/20), or 1 dB up, and the opposite front gets minus half of it.
constexpr double S = 1.1220;   // a synthesised back speaker's own front
constexpr double O = -0.5610;  // and the other one

// The channel count follows from the bits of the mask, so 0x3F gives six channels.
PcmFormat FormatOf(uint32_t mask) { return {8000, CountSpeakers(mask), 16, mask}; }

// Feeds one tone for each speaker, and measures how much of each comes out where.
Shares MeasureShares(const PcmFormat& from, const PcmFormat& to, bool asIs = false) {
  Conversion conversion(from, to);
  // Synthesised bass would fill the rows for the bass channel, which the tables expect to be
  // silent.
  conversion.Mixer().SetLfeEnabled(false);
  conversion.Mixer().SetAsIsEnabled(asIs);
  // The low level leaves room for several channels to add up in one output without clipping, which
  // would spoil the measurement.
  const Samples input = Tones({16000, from.Channels, 16, from.ChannelMask}, 16000, 0.1);
  const Samples output = conversion.Stream(input, 1000);

  Shares shares(to.Channels, std::vector<double>(from.Channels));
  for (int in = 0; in < from.Channels; ++in) {
    const Samples tone = OneChannel(input, from.Channels, in);
    const double energy = Rms(tone) * Rms(tone) * static_cast<double>(tone.size());
    for (size_t i = 0; i < output.size(); ++i) {
      // Adds up the output times the tone, divided by the tone's energy. A tone that arrives at
      // 0.7071 of its level gives 0.7071, and the others cancel out as long as their frequencies
      // differ enough over the stream.
      shares[i % to.Channels][in] += output[i] * tone.at(i / to.Channels) / energy;
    }
  }
  return shares;
}

struct LayoutCase {
  uint32_t From;
  uint32_t To;
  Shares Expected;
};

void ExpectShares(const LayoutCase& layouts, bool asIs) {
  const Shares shares = MeasureShares(FormatOf(layouts.From), FormatOf(layouts.To), asIs);
  ASSERT_EQ(shares.size(), layouts.Expected.size());
  for (size_t channel = 0; channel < shares.size(); ++channel) {
    std::vector<double> expected = layouts.Expected[channel];
    // Rows in the tables may stop after their last share: with six inputs {1} means 1 followed by
    // five zeros, and {} means silence.
    expected.resize(shares[channel].size());
    EXPECT_THAT(shares[channel], testing::Pointwise(testing::DoubleNear(0.002), expected))
        << std::hex << layouts.From << " to " << layouts.To << ", channel " << channel;
  }
}

// Rows and columns follow the speakers in the order of their mask bits. From 0x3F to 0x3, the left
// row {1, 0, H, 0, 1} takes front left and back left whole, the centre at -3 dB, and nothing from
// the right or the bass channel.
TEST(Layouts, EveryToneGoesWhereItBelongs) {
  // clang-format off
  const LayoutCase cases[] = {
      // To and from mono.
      {0x4, 0x1, {{1}}},
      {0x1, 0x4, {{1}}},
      {0x3, 0x1, {{H, H}}},
      {0x3, 0x4, {{H, H}}},
      {0x3F, 0x1, {{H, H, 2 * H, 0, H, H}}},
      {0x3F, 0x4, {{H, H, 1, 0, H, H}}},
      {0x63F, 0x1, {{H, H, 2 * H, 0, H, H, H, H}}},
      {0x70F, 0x1, {{H, H, 2 * H, 0, H, H, H}}},
      {0x1, 0x3, {{H}, {H}}},
      {0x4, 0x3, {{H}, {H}}},
      {0x1, 0x63F, {{H}, {H}, {H}, {}, {1}, {1}, {1}, {1}}},
      // Synthesised surrounds.
      {0x3, 0x3F, {{1}, {0, 1}, {H, H}, {}, {S, O}, {O, S}}},
      {0x3, 0x637, {{1}, {0, 1}, {H, H}, {S, O}, {O, S}, {1, -0.5}, {-0.5, 1}}},
      {0x3, 0x107, {{1}, {0, 1}, {H, H}, {1.2589, -1.2589}}},
      // The back speakers.
      {0x3F, 0x3, {{1, 0, H, 0, 1}, {0, 1, H, 0, 0, 1}}},
      {0x107, 0x3, {{1, 0, H, -H}, {0, 1, H, H}}},
      {0x13F, 0x3, {{1, 0, H, 0, 1, 0, -H}, {0, 1, H, 0, 0, 1, H}}},
      {0x103, 0x33, {{1}, {0, 1}, {0, 0, H}, {0, 0, H}}},
      {0x33, 0x103, {{1}, {0, 1}, {0, 0, H, H}}},
      {0x33, 0x633, {{1}, {0, 1}, {0, 0, 1}, {0, 0, 0, 1}, {0, 0, 1}, {0, 0, 0, 1}}},
      {0x33, 0x603, {{1}, {0, 1}, {0, 0, 1}, {0, 0, 0, 1}}},
      {0x633, 0x603, {{1}, {0, 1}, {0, 0, 1, 0, 1}, {0, 0, 0, 1, 0, 1}}},
      {0x703, 0x603, {{1}, {0, 1}, {0, 0, H, 1}, {0, 0, H, 0, 1}}},
      {0x133, 0x703, {{1}, {0, 1}, {0, 0, 0, 0, 1}, {0, 0, 1}, {0, 0, 0, 1}}},
      // The side speakers.
      {0x60F, 0x3, {{1, 0, H, 0, 1}, {0, 1, H, 0, 0, 1}}},
      {0x60F, 0x3F, {{1}, {0, 1}, {0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 1}}},
      {0x603, 0x103, {{1}, {0, 1}, {0, 0, H, H}}},
      {0x633, 0x33, {{1}, {0, 1}, {0, 0, 1, 0, 1}, {0, 0, 0, 1, 0, 1}}},
      {0x603, 0x633, {{1}, {0, 1}, {S, O}, {O, S}, {0, 0, 1}, {0, 0, 0, 1}}},
      // Speakers without rules keep their channels; layouts without any get the general matrix.
      {0x84B, 0x843, {{1}, {0, 1}, {0, 0, 0, 1}, {0, 0, 0, 0, 1}}},
      {0x8C0, 0x1040, {{0.63, 0.18, 0.18}, {0.33, 0.33, 0.33}}},
      {0x33, 0xC0, {{0.25, 0.25, 0.25, 0.25}, {0.25, 0.25, 0.25, 0.25}}},
  };
  // clang-format on
  for (const LayoutCase& layouts : cases) ExpectShares(layouts, false);
}

// The back speakers get plain copies such as {1} here, where the table above has {S, O}. Surrounds
// that are present still win: from 0x603 to 0x37 the sides go to the back.
TEST(Layouts, AsIsCopiesTheFrontsIntoMissingSpeakers) {
  const LayoutCase cases[] = {
      {0x3, 0x737, {{1}, {0, 1}, {H, H}, {1}, {0, 1}, {H, H}, {1}, {0, 1}}},
      {0x1, 0x37, {{1}, {}, {1}, {1}, {1}}},
      {0x603, 0x37, {{1}, {0, 1}, {H, H}, {0, 0, 1}, {0, 0, 0, 1}}},
      {0x33, 0x607, {{1}, {0, 1}, {H, H}, {0, 0, 1}, {0, 0, 0, 1}}},
      {0x7, 0x3, {{1, 0, H}, {0, 1, H}}},
  };
  for (const LayoutCase& layouts : cases) ExpectShares(layouts, true);
}

TEST(Layouts, ChannelsWithoutNamesAreAllHeard) {
  const Samples twelve = ToSamples(Noise(2 * 12 * 100));
  // The mask names 2 speakers for 12 channels, so it cannot tell them apart; they must go in order
  // to the 12 speakers of the output.
  EXPECT_EQ(Conversion({8000, 12, 16, 0x3}, FormatOf(0x3FFC0)).Stream(twelve), twelve);

  const std::pair<PcmFormat, PcmFormat> cases[] = {{{8000, 18}, {8000, 2}},
                                                   {{8000, 9, 16, AllSpeakers}, {8000, 1}},
                                                   {{8000, 10}, {8000, 9}},
                                                   {FormatOf(0x30003), {8000, 10}}};
  for (const auto& [from, to] : cases) {
    const Shares shares = MeasureShares(from, to);
    for (int in = 0; in < from.Channels; ++in) {
      // An even share among 18 channels would be 0.056, so 0.03 is passed by a channel that is
      // heard at all.
      EXPECT_TRUE(std::ranges::any_of(shares, [&](const auto& row) { return row[in] > 0.03; }))
          << in << " of " << from.Channels;
    }
  }
}

TEST(Layouts, SurroundsGoBetweenSidesAndBackWithoutLosingABit) {
  for (const int bits : {8, 16, 24, 32}) {
    // In the last pair the back centre comes before the side speakers but after the back ones, so
    // the channels have to change places as well.
    for (const auto& [sides, backs] : {std::pair{0x603u, 0x33u}, {0x60F, 0x3F}, {0x70F, 0x13F}}) {
      const PcmFormat from = {8000, CountSpeakers(sides), bits, sides};
      const PcmFormat to = {8000, from.Channels, bits, backs};
      Bytes input = Noise(50 * from.FrameBytes());
      // Adds the lowest value of each depth, such as -128 at 8 bits, which would not survive a
      // limit at minus the largest sample.
      Append(input, Pack(bits, Values(50 * from.Channels, INT32_MIN >> (32 - bits))));
      EXPECT_TRUE(Conversion(to, from).Stream(Conversion(from, to).Stream(input)) == input)
          << bits << " bits, " << std::hex << sides;
    }
  }
}

TEST(Mixing, TruncatesAtEveryDepth) {
  // The sums are 100 * 0.7071 = 70.71 and its negative. The positive one becomes 70 at every
  // depth, but the negative one goes down to -71 at 8 and 24 bits and towards zero to -70 at 16
  // and 32.
  for (const auto& [bits, expected] : {std::pair{8, -71}, {16, -70}, {24, -71}, {32, -70}}) {
    const Bytes mono =
        Conversion({8000, 2, bits}, {8000, 1, bits}).Stream(Pack(bits, {40, 60, -40, -60}));
    EXPECT_EQ(Unpack(bits, mono), (Values{70, expected})) << bits;
  }
}

TEST(Mixing, TurnsABlockDownWhenOverOnePercentOfItClips) {
  // With 10 loud frames in 1000 the block is just at the limit: 20000 * 0.7071 = 14142 stays and
  // -42426 is clipped. One more frame scales the whole block so that -42426 just fits, which
  // brings 14142 down to a third of full scale.
  const auto mix = [](size_t loudFrames) {
    return Conversion(CdFormat, Mono)
        .Stream(Joined(Samples(2 * (1000 - loudFrames), 10000), Samples(2 * loudFrames, -30000)));
  };
  EXPECT_EQ(mix(10).front(), 14142);
  EXPECT_EQ(mix(10).back(), -32767);
  EXPECT_EQ(mix(11).front(), 32767 / 3);
  EXPECT_NEAR(mix(11).back(), -32767, 1);
}

TEST(Mixing, GainsStayFinite) {
  Conversion conversion(Mono, CdFormat);
  conversion.Mixer().SetDbGain(0x1, INT32_MAX);
  conversion.Mixer().SetDbGain(0x2, INT32_MIN);
  Samples input(200);
  // With the gain at its highest even -1 reaches the limit, while the zeros have to stay zero. An
  // infinite gain would turn them into NaN.
  input[0] = -1;
  const Samples output = conversion.Stream(input);
  EXPECT_EQ(output[0], -32767);
  EXPECT_EQ(Rms(SampleView(output).subspan(1)), 0);
}

}  // namespace
}  // namespace tonvert::test
