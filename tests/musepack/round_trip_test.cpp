#include "tests/musepack/round_trip.h"

#include <gmock/gmock.h>

namespace tonvert::test {
namespace {

constexpr size_t Frames = 30000;

// At quality 5 the top 3 kHz or so lie below the threshold of hearing, and are not coded. A flat
// spectrum loses this much of its level with them.
constexpr double TopOfFlatSpectrumDb = 0.6;

// Takes away most of what lies above 18 kHz.
Samples Softened(Samples samples) {
  for (size_t i = 0; i + 4 < samples.size(); ++i) {
    samples[i] = static_cast<int16_t>((samples[i] + 2 * samples[i + 2] + samples[i + 4]) / 4);
  }
  return samples;
}

TEST(MusepackRoundTrip, Tones) {
  ExpectFaithfulRoundTrips(Tones(CdFormat, Frames), {1, 45, 55, 70});
}

TEST(MusepackRoundTrip, FullScale) {
  ExpectFaithfulRoundTrips(Tone(CdFormat, Frames, 1000, 1.0), {25, 40, 50, 65});
  Samples square(2 * Frames);
  for (size_t i = 0; i < square.size(); ++i) square[i] = i / 100 % 2 == 0 ? 32767 : -32768;
  ExpectFaithfulRoundTrips(square, {13, 18, 25, 50});
}

TEST(MusepackRoundTrip, Clicks) {
  Samples clicks(2 * Frames);
  for (size_t i = 2000; i < clicks.size(); i += 10000) clicks[i] = clicks[i + 1] = 30000;
  ExpectFaithfulRoundTrips(clicks, {0.5, 3, 8, 50}, TopOfFlatSpectrumDb);
  EXPECT_NEAR(LevelChange(clicks, ThroughMusepack(clicks, 6).Output), 0, 0.2);
  ExpectFaithfulRoundTrips(Softened(clicks), {2, 8, 25, 50});
}

// Up to quality 4 other noise takes the place of most of it.
TEST(MusepackRoundTrip, Noise) {
  Samples white = ToSamples(Noise(4 * Frames));
  for (int16_t& sample : white) sample /= 4;
  ExpectFaithfulRoundTrips(white, {-1, -1, 6, 17}, TopOfFlatSpectrumDb);
  EXPECT_NEAR(LevelChange(white, ThroughMusepack(white, 6).Output), 0, 0.2);

  const Samples soft = Softened(white);
  ExpectFaithfulRoundTrips(soft, {-2, -1, 10, 20});
  const Samples substituted = ThroughMusepack(soft, 2.5).Output;
  EXPECT_LT(Snr(soft, substituted), 3);
  EXPECT_NEAR(LevelChange(soft, substituted), 0, 0.4);
}

TEST(MusepackRoundTrip, OneSilentChannel) {
  for (const int silent : {0, 1}) {
    Samples input = Tone(CdFormat, Frames, 1000);
    for (size_t i = silent; i < input.size(); i += 2) input[i] = 0;
    ExpectFaithfulRoundTrips(input, {30, 45, 55, 70});
    EXPECT_EQ(Rms(OneChannel(ThroughMusepack(input, 5).Output, 2, silent)), 0);
  }
}

// The lowest qualities give up some lines of mid and side, which must not pass for room for noise.
TEST(MusepackRoundTrip, DifferentTonesLeftAndRightDoNotDrownInNoise) {
  Samples input = Tone(CdFormat, Frames, 1000);
  const Samples right = Tone(CdFormat, Frames, 1500);
  for (size_t i = 1; i < input.size(); i += 2) input[i] = right[i];
  for (const float quality : {0.0f, 1.0f, 1.9f}) {
    const Samples output = ThroughMusepack(input, quality).Output;
    EXPECT_GT(Snr(input, output), 3) << quality;
    EXPECT_NEAR(LevelChange(input, output), 0, 1) << quality;
  }
}

TEST(MusepackRoundTrip, Silence) {
  for (const float quality : MusepackQualities) {
    EXPECT_THAT(ThroughMusepack(Samples(2 * Frames), quality).Output, testing::Each(0));
  }
}

TEST(MusepackRoundTrip, KeepsTheFirstAndTheLastSampleInPlace) {
  for (const size_t frames : {1, 671, 672, 1152, 1153, 10 * 1152}) {
    Samples input(2 * frames);
    input.front() = 20000;
    input.back() = -20000;
    EXPECT_LT(MaxDifference(input, ThroughMusepack(input, 10).Output), 100) << frames;
  }
}

}  // namespace
}  // namespace tonvert::test
