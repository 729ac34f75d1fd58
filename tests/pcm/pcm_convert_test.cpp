/*
 * Checks the converter as a whole: when it passes its input through, in which order it runs its
 * stages, when new formats take effect, and how many bytes come out. The formats are set first and
 * take hold with Prepare; Convert then takes the blocks, and Flush returns what the stages still
 * hold. The last test drives this cycle with random formats and settings and checks the total
 * length of each stream.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "tests/pcm/conversion.h"

namespace tonvert::test {
namespace {

TEST(PcmConvert, HandsBackItsInputWhenThereIsNothingToDo) {
  const Bytes input = Noise(400);
  Conversion conversion(CdFormat, {44100, 2});
  conversion.Dither().SetEnabled(true);
  conversion.Mixer().SetDbGain(AllSpeakers, -6);
  conversion.Mixer().SetDelayTime(0x1, 1);
  const ByteView output = conversion.Convert(input);
  // The output is the caller's own buffer and not a copy, so it lasts no longer than the input.
  // The gain, delay and dither settings alone give no reason to process anything.
  EXPECT_EQ(output.data(), input.data());
  EXPECT_EQ(output.size(), input.size());
  EXPECT_TRUE(conversion.Flush().empty());
}

TEST(PcmConvert, TakesFloatThrough16Bits) {
  const float input[] = {0.5f, -0.5f, 1.5f, -INFINITY, NAN};
  const PcmFormat format = {44100, 1, 32, 0, true};
  const ByteView pcm = AsBytes(std::span(input));
  // Values are scaled by 32767 and cut off, so 0.5 gives 16383; those out of range are limited,
  // and NaN becomes silence.
  EXPECT_EQ(Unpack(16, Conversion(format, Mono).Stream(pcm)),
            (Values{16383, -16383, 32767, -32767, 0}));
  // 0.5 arrives as 4194048, which is 16383 scaled up, and not as the 4194303 that a direct
  // conversion would give.
  EXPECT_EQ(Unpack(24, Conversion(format, {44100, 1, 24}).Stream(pcm)),
            (Values{4194048, -4194048, 8388351, -8388351, 0}));
}

TEST(PcmConvert, RunsItsStagesInTheOrderThatLosesLeast) {
  // Each route spells out the expected order one step at a time. Going down, channels are dropped
  // first and the depth last; going up, the depth comes first and the new channels last, so
  // resampling handles the fewer channels at the greater depth.
  const std::vector<PcmFormat> routes[] = {
      {{48000, 6, 24}, {48000, 2, 24}, {44100, 2, 24}, {44100, 2, 16}},
      {{48000, 2, 16}, {48000, 2, 24}, {44100, 2, 24}, {44100, 6, 24}},
  };
  for (const std::vector<PcmFormat>& route : routes) {
    const Bytes input = Noise(3000 * route.front().FrameBytes());
    Bytes stepwise = input;
    for (size_t i = 1; i < route.size(); ++i) {
      stepwise = Conversion(route[i - 1], route[i]).Stream(stepwise);
    }
    // The resampler's last frame comes at the end of the stream, as a block of its own, which the
    // mixer may scale apart from the rest.
    const Bytes combined = Conversion(route.front(), route.back()).Stream(input);
    ASSERT_EQ(combined.size(), stepwise.size());
    const size_t last = combined.size() - route.back().FrameBytes();
    EXPECT_TRUE(std::ranges::equal(ByteView(combined).first(last), ByteView(stepwise).first(last)));
  }
}

TEST(PcmConvert, KeepsItsFormatsUntilPrepare) {
  Conversion conversion(CdFormat, Surround);
  conversion.Block(Samples(200));
  conversion.SetInputFormat({8000, 1, 8});
  conversion.SetOutputFormat(Mono);
  // The 100 frames still wait in the bass filter, and they have to come out in the format they
  // were converted for.
  EXPECT_EQ(conversion.Flush().size(), 100 * Surround.FrameBytes());
}

TEST(PcmConvert, RefusesAnOutputThatCannotBeHeld) {
  Conversion conversion({1, 18, 32}, {INT32_MAX, 18, 32});
  // 1000 frames would become some 2 * 10^12 of 72 bytes each. The size has to be worked out
  // without wrapping, since a small buffer would otherwise be overrun.
  EXPECT_THROW(conversion.Convert(Bytes(18 * 4 * 1000)), std::bad_alloc);
  conversion.SetOutputFormat({2, 18, 32});
  conversion.Prepare();
  // The converter stays usable after the exception. Two frames at twice the rate give three, as
  // the fourth waits for the end of the stream.
  EXPECT_EQ(conversion.Convert(Bytes(18 * 4 * 2)).size(), 18u * 4 * 3);
}

// Most of its worth is under the sanitizers.
TEST(PcmConvert, KeepsTheLengthThroughAnyFormatsAndSettings) {
  // The constant seed makes a failing stream come back on the next run.
  std::mt19937 random(1);
  const auto below = [&](uint32_t limit) { return static_cast<int32_t>(random() % limit); };
  // The random shift spreads the values over all magnitudes, so small settings turn up as well as
  // extreme ones of either sign.
  const auto anyValue = [&] { return static_cast<int32_t>(random()) >> below(32); };
  const auto anyFormat = [&](int32_t rate) {
    const uint32_t mask = random() & random() & AllSpeakers;
    // Half of the formats have a channel count that need not fit the mask. The others take it from
    // the mask, with at least one channel for an empty one.
    const int32_t channels = below(2) ? 1 + below(MaxChannels) : std::max(CountSpeakers(mask), 1);
    return PcmFormat{rate, channels, 8 + 8 * below(4), mask};
  };

  Conversion conversion(CdFormat, CdFormat);
  PCM_CODEC::CMixer& mixer = conversion.Mixer();
  const std::function<void()> changes[] = {
      [&] { mixer.SetDbGain(anyValue(), anyValue()); },
      [&] { mixer.SetDbGainPreset(anyValue()); },
      [&] { mixer.SetDelayEnabled(below(2)); },
      [&] { mixer.SetDelayTime(anyValue(), static_cast<uint32_t>(anyValue())); },
      [&] { mixer.SetDelayPreset(anyValue()); },
      [&] { mixer.SetCalibrateEnabled(below(2)); },
      [&] { mixer.SetLfeEnabled(below(2)); },
      [&] { mixer.SetLfeFrequency(static_cast<float>(anyValue())); },
      [&] { mixer.SetReverbEnabled(below(2)); },
      [&] { mixer.SetReverbPreset(anyValue()); },
      [&] { mixer.SetAsIsEnabled(below(2)); },
      [&] { conversion.SetCalibratePosition(anyValue(), anyValue()); },
      [&] { conversion.SetRoomWidthHeight(anyValue(), anyValue()); },
      [&] { conversion.Dither().SetEnabled(below(2)); },
      [&] { conversion.Dither().SetType(PCM_CODEC::NoiseType{anyValue()}); },
      [&] { conversion.Dither().SetNoiseShapingEnabled(below(2)); },
      [&] { conversion.Dither().SetNoiseShapingType(anyValue()); },
  };

  for (int stream = 0; stream < 500; ++stream) {
    // Clearing the sign bit makes the rate non-negative, and the maximum takes care of 0.
    const int32_t inRate = std::max(anyValue() & INT32_MAX, 1);
    // Half of the output rates lie less than 2000 Hz above the input rate, on both sides of the
    // 1000 Hz from which the image filter acts. The limit of 20 times the input rate keeps the
    // output small, and 64 bits keep the sums from overflowing.
    const auto outRate = static_cast<int32_t>(
        std::clamp<int64_t>(below(2) ? anyValue() & INT32_MAX : inRate + int64_t{below(2000)}, 1,
                            std::min<int64_t>(inRate * int64_t{20}, INT32_MAX)));
    const PcmFormat input = anyFormat(inRate);
    const PcmFormat output = anyFormat(outRate);
    conversion.SetInputFormat(input);
    conversion.SetOutputFormat(output);
    conversion.Prepare();

    int64_t frames = 0;
    size_t bytes = 0;
    for (int block = 0; block < 4; ++block) {
      // The change comes in mid-stream with no Prepare after it, so stages that are switched on or
      // off must neither lose nor add frames.
      changes[below(std::size(changes))]();
      const int32_t count = 1 + below(300);
      frames += count;
      bytes += conversion.Convert(Noise(count * input.FrameBytes(), stream)).size();
    }
    bytes += conversion.Flush().size();
    // The frame count is rounded up once for the whole stream, not for each block: 300 frames from
    // 44100 to 48000 Hz make 326.5 and so 327.
    ASSERT_EQ(bytes, (frames * outRate + inRate - 1) / inRate * output.FrameBytes()) << stream;
  }
}

}  // namespace
}  // namespace tonvert::test
