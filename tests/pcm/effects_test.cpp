/*
 * Checks the effects that are applied while channels are mixed: the synthesised bass channel, the
 * reverb, the channel delays and the calibration for a listener's place in the room. Each test
 * sets up a Conversion, changes settings through its mixer or its room methods, streams tones,
 * impulses or constant levels, and compares timing and level with values worked out by hand.
 * Several tests reuse one Conversion or change it in mid-stream, since held-back frames and filter
 * history are where such changes go wrong.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/pcm/conversion.h"

namespace tonvert::test {
namespace {

// Counted from 0, so this is the fourth sample of each six-channel frame.
constexpr int LfeChannel = 3;

Samples Lfe(SampleView surround) { return OneChannel(surround, 6, LfeChannel); }

TEST(LfeSynthesis, ReturnsEveryFrameWithTheBassInTime) {
  Conversion conversion(CdFormat, Surround);
  for (const size_t frames : {100, 100000, 2048, 4097}) {
    // A 50 Hz period lasts 882 frames here, so 100 frames hold only a fraction of one and get a
    // looser limit below.
    const Samples input = Tone(CdFormat, frames, 50);
    const Samples output = conversion.Stream(input, 1152);
    ASSERT_EQ(output.size(), frames * 6);
    EXPECT_EQ(OneChannel(output, 6, 0), OneChannel(input, 2, 0));
    EXPECT_GT(Snr(OneChannel(input, 2, 0), Lfe(output)), frames > 100 ? 15 : 5) << frames;
    // A second run in one block must match the first in blocks of 1152 frames, so nothing may be
    // left over from the first stream.
    EXPECT_EQ(conversion.Stream(input), output);
  }
}

TEST(LfeSynthesis, HoldsAllChannelsBackForTheFilter) {
  Conversion conversion(Mono, Surround);
  // Frames come out 2048 at a time, and only once more than 4096 are waiting: 4096 give nothing,
  // one more releases 2048, and another 2047 bring the queue back to just 4096.
  EXPECT_EQ(conversion.Block(Samples(4096)).size(), 0u);
  EXPECT_EQ(conversion.Block(Samples(1)).size(), 2048u * 6);
  EXPECT_EQ(conversion.Block(Samples(2047)).size(), 0u);
  // Prepare drops the 4096 frames still held, so the flush after it finds nothing.
  conversion.Prepare();
  EXPECT_EQ(conversion.Flush().size(), 0u);
}

TEST(LfeSynthesis, Takes50DbOffAboveTheCutoff) {
  const auto gain = [](double frequency, float cutoff) {
    Conversion conversion(CdFormat, Surround);
    conversion.Mixer().SetLfeFrequency(cutoff);
    const Samples lfe = Lfe(conversion.Stream(Tone(CdFormat, 44100, frequency, 0.5)));
    // The tone goes in at a level of 0.5, so this is the gain in decibels; -50 dB leaves about
    // 0.003 of the amplitude.
    return 20 * std::log10(ToneLevel(lfe, 44100, frequency) / 0.5);
  };
  EXPECT_NEAR(gain(150, 200), 0, 0.1);
  EXPECT_NEAR(gain(1000, 200), -50, 0.5);
  EXPECT_LT(gain(150, 80), -45);
}

TEST(LfeSynthesis, ChangesInMidStreamLeaveTheChannelsWholeAndAligned) {
  const Samples input = Tone(CdFormat, 40000, 40);
  // The offsets count samples of both channels, so a quarter is 10000 frames.
  const auto quarter = [&](size_t i) { return SampleView(input).subspan(i * 20000, 20000); };
  Conversion conversion(CdFormat, Surround);
  Samples output = conversion.Block(quarter(0));
  conversion.Mixer().SetLfeFrequency(120);
  output = Joined(output, conversion.Block(quarter(1)));
  conversion.Mixer().SetLfeEnabled(false);
  output = Joined(output, conversion.Block(quarter(2)));
  conversion.Mixer().SetLfeEnabled(true);
  // Stream also flushes, which brings out the frames the filter still holds at the end.
  output = Joined(output, conversion.Stream(quarter(3)));

  Samples expected = OneChannel(input, 2, 0);
  EXPECT_EQ(OneChannel(output, 6, 0), expected);
  // The bass was off for the third quarter, which is frames 20000 to 29999.
  std::fill_n(&expected[20000], 10000, 0);
  EXPECT_GT(Snr(expected, Lfe(output)), 20);
}

Conversion WithReverb(const PcmFormat& input, const PcmFormat& output, int32_t preset) {
  Conversion conversion(input, output);
  conversion.Mixer().SetReverbEnabled(true);
  conversion.Mixer().SetReverbPreset(preset);
  return conversion;
}

// At this rate the low-pass lets everything through, so each echo is a single sample.
TEST(Reverb, EchoesAnImpulseAsItsPresetSays) {
  // The delays are in samples at 8000 Hz, so 640 stands for 80 ms and 16 for 2 ms.
  const struct {
    int32_t Preset;
    size_t Delay;
    double Wet, AllPass, Feedback;
  } cases[] = {{0, 640, 0.2, 0.3, 0.7},
               {2, 16, 0.1, 0.29, 0.61},
               {3, 240, 0.5, 0.25, 0.5},
               {9, 320, 0.15, 0.1, 0.7}};
  for (const auto& [preset, delay, wet, g, feedback] : cases) {
    Samples input(3 * delay);
    input[1] = 30000;
    // A second, smaller impulse where the echoes set in shows the level of the direct sound, which
    // drops to 1 - wet from there on.
    input[delay] = 1000;
    const Samples output = WithReverb({8000, 1}, {8000, 1}, preset).Stream(input, 100);
    ASSERT_EQ(output.size(), input.size());
    EXPECT_TRUE(std::equal(&input[0], &input[delay], output.begin())) << preset;
    EXPECT_NEAR(output[delay], 1000 * (1 - wet), 1.01);
    EXPECT_NEAR(output[delay + 1], 30000 * wet * g * g, 1.01);
    // Two all-pass stages of gain -g pass the impulse on as g * g, and each adds an echo of 1 - g
    // * g one delay later. With preset 0 this is 6000 * (0.063 - 0.546) = -2898.
    EXPECT_NEAR(output[2 * delay + 1], 30000 * wet * (feedback * g * g - 2 * g * (1 - g * g)),
                1.01);
  }
}

TEST(Reverb, LowPassesItsEchoes) {
  Samples input(3600);
  input[1] = 30000;
  const Samples output = WithReverb(Mono, Mono, 1).Stream(input);
  // The echo of the impulse at 1 comes 80 ms or 3528 samples later. Its first sample is scaled by
  // the low-pass filter's first coefficient, 0.15253, and the next is larger because the second
  // coefficient is twice that.
  EXPECT_NEAR(output[3529], 30000 * 0.2 * 0.3 * 0.3 * 0.15253, 1);
  EXPECT_GT(output[3530], output[3529]);
}

TEST(Reverb, ActsOnTheSideWithFewerChannels) {
  // Loud enough for the mix to be turned down, which takes a second pass over the block.
  const Samples stereo = Tone(CdFormat, 5000, 500, 0.8);
  // Going down to mono, the reverb has to match one applied after the mix; going up to three
  // channels, one applied before it. The tolerance of 2 covers the different rounding.
  EXPECT_LE(
      MaxDifference(WithReverb(Mono, Mono, 2).Stream(Conversion(CdFormat, Mono).Stream(stereo)),
                    WithReverb(CdFormat, Mono, 2).Stream(stereo)),
      2);

  const PcmFormat three = {44100, 3, 16, 0x7};
  EXPECT_LE(
      MaxDifference(
          Conversion(CdFormat, three).Stream(WithReverb(CdFormat, CdFormat, 2).Stream(stereo)),
          WithReverb(CdFormat, three, 2).Stream(stereo)),
      2);
}

TEST(Reverb, SaturatesAtEveryDepth) {
  for (const int bits : {8, 16, 24, 32}) {
    // Shifted as 64 bits, since 1 << 31 does not fit in an int32_t.
    const auto top = static_cast<int32_t>((int64_t{1} << (bits - 1)) - 1);
    for (const int32_t level : {top, -top - 1}) {
      const PcmFormat format = {100, 1, bits};  // too slow for a whole sample in 2 ms
      const Bytes output = WithReverb(format, format, 2).Stream(Pack(bits, Values(100, level)));
      EXPECT_EQ(Unpack(bits, output).back(), level);
    }
  }
}

Conversion Calibrated(const PcmFormat& format) {
  Conversion conversion(format, format);
  conversion.Mixer().SetCalibrateEnabled(true);
  return conversion;
}

size_t Onset(SampleView samples, int channels, int channel) {
  const Samples one = OneChannel(samples, channels, channel);
  // Gives the number of frames if the channel stays silent throughout.
  return std::ranges::find_if(one, [](int16_t sample) { return sample != 0; }) - one.begin();
}

TEST(Delays, ShiftChannelsAgainstTheEarliestThroughBlocksOfAnyLength) {
  for (const int bits : {8, 16, 24, 32}) {
    for (const size_t blockFrames : {1, 3, 100}) {
      Conversion conversion = Calibrated({1000, 2, bits});
      // Only the difference of 2 ms counts, which is two frames at 1000 Hz. The right channel
      // starts with two zeros and loses its last two samples, so the length stays the same.
      conversion.Mixer().SetDelayTime(0x1, 500);
      conversion.Mixer().SetDelayTime(0x2, 502);
      const Bytes output = conversion.Stream(Pack(bits, {1, -1, 2, -2, 3, -3, 4, -4}), blockFrames);
      EXPECT_EQ(Unpack(bits, output), (Values{1, 0, 2, 0, 3, -1, 4, -2})) << bits;
    }
  }
}

TEST(Delays, AreLimitedToTenSeconds) {
  // 11000 frames last 11 seconds, one more than the longest delay, so the onset still falls within
  // the stream.
  const Samples input(2 * 11000, 1000);
  Conversion byTime = Calibrated({1000, 2});
  byTime.Mixer().SetDelayTime(0x2, UINT32_MAX);
  EXPECT_EQ(Onset(byTime.Stream(input), 2, 1), 10000u);

  Conversion byRoom = Calibrated({1000, 2});
  byRoom.SetRoomWidthHeight(INT32_MAX, INT32_MAX);
  byRoom.SetCalibratePosition(50, 0);
  EXPECT_EQ(Onset(byRoom.Stream(input), 2, 1), 10000u);
}

TEST(Calibration, MakesUpForTheListenersDistanceFromEachSpeaker) {
  Conversion conversion = Calibrated({48000, 2});
  conversion.SetRoomWidthHeight(3, 4);
  // A room with a side of 0 must be ignored; the results below still belong to the 3 by 4 room.
  conversion.SetRoomWidthHeight(0, 9);
  conversion.SetRoomWidthHeight(9, 0);
  conversion.SetCalibratePosition(150, -300);
  const Samples output = conversion.Stream(Samples(2000, 1000));

  // From the back right corner the speakers are 5 m and 4 m away, and 2.5 m from the middle.
  EXPECT_NEAR(output[1998], 2000, 1);
  // Levels grow with the distance relative to the middle: 5 / 2.5 doubles the left channel and 4 /
  // 2.5 makes the right one 1600. The farther left speaker plays at once, and the right one waits
  // for 1 m at 300 m/s, or 160 frames.
  EXPECT_NEAR(output[1999], 1600, 1);
  EXPECT_EQ(Onset(output, 2, 0), 0u);
  EXPECT_NEAR(Onset(output, 2, 1), 48000 / 300, 1);
}

}  // namespace
}  // namespace tonvert::test
