/*
 * Checks how a quality becomes a profile, and what the psychoacoustic model and the voice detector
 * make of known signals. Most inputs pass through InputWindows, which cuts a stream into one
 * overlapping window per frame. One model then takes these in stream order. The frame numbers used
 * with the voice detector rely on the layout of Scene.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "musepack/encoder/pitch_search.h"
#include "musepack/encoder/psychoacoustic_model.h"
#include "tests/musepack/encoder/test_input.h"

namespace tonvert::test {
namespace {

using namespace MPC_ENCODER;

std::array<Masking, 4> Signals(const StereoMasking& masking) {
  return {masking.LeftRight[0], masking.LeftRight[1], masking.MidSide[0], masking.MidSide[1]};
}

// Halfway between levels 4 and 5, numeric settings may lie between those of the two levels. A mode
// has no such middle and must be taken whole.
TEST(MusepackProfile, InterpolatesLevelsButNotModes) {
  const QualityProfile profile = ProfileOfQuality(4.5);
  EXPECT_EQ(profile.Bandwidth, 18900);
  EXPECT_EQ(profile.NoiseSubstitution, 0.125);
  EXPECT_EQ(profile.MidSideMode, 6);
  EXPECT_EQ(profile.MinSmr, 0);
}

// ClassifyProfile sees the settings and not the quality, so it must recognise the level from them.
// The number is mostly 5 plus the whole part of the quality, as 5.9 gives 10, but 6.5 gives 5. NAN
// and -3 act as 0, and 12 as 10.
TEST(MusepackProfile, GivesTheHeaderItsNumberAndBands) {
  const struct {
    float Quality;
    int Number;
    int MaxBand;
  } cases[] = {{NAN, 5, 6}, {-3, 5, 6},  {0, 5, 6},   {1, 6, 10},     {1.3f, 6, 12}, {2, 7, 14},
               {3, 8, 18},  {4, 9, 22},  {5, 10, 31}, {5.9f, 10, 31}, {6, 11, 31},   {6.5f, 5, 31},
               {7, 12, 31}, {8, 13, 31}, {9, 14, 31}, {10, 15, 31},   {12, 15, 31}};
  for (const auto& expected : cases) {
    const QualityProfile profile = ProfileOfQuality(expected.Quality);
    EXPECT_EQ(ClassifyProfile(profile), expected.Number) << expected.Quality;
    EXPECT_EQ(profile.MaxBand(), expected.MaxBand) << expected.Quality;
  }
}

// A wrong constant shows in no round trip. These figures come from a separate evaluation of the
// model's formulas, line by line and in double precision.
TEST(MusepackModel, GivesTheRatiosOfItsFormulas) {
  const struct {
    float Quality;
    std::array<double, 4> MeanDb;  // of left, right, mid and side, over all frames and coded bands
  } cases[] = {
      {0, {15.725, 15.677, 16.196, -49.786}},   {1, {15.647, 15.504, 15.708, -56.529}},
      {2.5, {17.810, 17.481, 21.101, -43.543}}, {3, {18.540, 18.136, 21.819, 7.670}},
      {4, {19.834, 19.320, 22.927, 11.658}},    {5, {14.635, 13.873, 17.564, 7.106}},
      {6, {19.061, 18.254, 21.898, 11.461}},    {7.5, {24.884, 24.171, 27.712, 16.951}},
      {9, {30.085, 29.326, 32.878, 21.947}},    {10, {33.198, 32.336, 35.931, 24.952}},
  };
  for (const auto& expected : cases) {
    const QualityProfile profile = ProfileOfQuality(expected.Quality);
    const std::vector<StereoWindow> windows = InputWindows(Scene());
    const int bands = profile.MaxBand() + 1;
    PsychoacousticModel model(profile);
    std::array<double, 4> mean{};
    for (const StereoWindow& window : windows) {
      const std::array<Masking, 4> signals = Signals(model.Analyze(window));
      for (size_t i = 0; i < signals.size(); ++i) {
        for (const float smr : std::span(signals[i].Smr).first(bands)) {
          // A mean of decibels weighs quiet bands as much as loud ones. A single ratio of 0 would
          // make it minus infinity and fail the test.
          mean[i] += 10 * std::log10(smr) / static_cast<double>(bands * windows.size());
        }
      }
    }
    EXPECT_THAT(mean, testing::Pointwise(testing::DoubleNear(0.002), expected.MeanDb))
        << expected.Quality;
  }
}

// These repeat exactly from block to block, leave lines without power, or fade to nothing.
TEST(MusepackModel, StaysAmongTheNormalNumbers) {
  constexpr size_t Size = 2 * 12 * FrameSamples;
  std::vector<Samples> inputs = {Samples(Size),    Samples(Size, -32768),
                                 Samples(Size, 1), Tone(CdFormat, Size / 2, 44100.0 / 32, 1.0),
                                 Samples(Size),    Samples(Size)};
  // The left channel alternates between the extremes at half the sample rate, and the right one
  // stays silent.
  for (size_t i = 0; i < Size; i += 2) inputs[4][i] = i % 4 == 0 ? 32767 : -32768;
  inputs[5][3001] = 1;
  // Zero is allowed, but a negative, subnormal, infinite or NaN value is not.
  const auto isSound =
      testing::Truly([](float x) { return x == 0 || (x > 0 && std::isnormal(x)); });
  for (const float quality : {0, 10}) {
    for (const Samples& input : inputs) {
      PsychoacousticModel model(ProfileOfQuality(quality));
      for (const StereoWindow& window : InputWindows(input)) {
        for (const Masking& signal : Signals(model.Analyze(window))) {
          ASSERT_THAT(signal.Smr, testing::Each(isSound));
          ASSERT_THAT(signal.LineThreshold, testing::Each(testing::Each(isSound)));
        }
      }
    }
  }
}

TEST(MusepackVoiceDetector, MarksTheHarmonicsOfAVoiceAndNothingInNoise) {
  const std::vector<StereoWindow> windows = InputWindows(Scene());
  const HarmonicMarks low = VoiceDetector(false).DetectVoice(windows[4][0]);
  for (int harmonic = 1; harmonic <= 20; ++harmonic) {
    // Scene's voice has a period of 200 samples in frame 4. With a transform of 2048 its harmonics
    // are 10.24 lines apart, so 2.56 lines further on is a quarter of the way to the next, where
    // no mark may be.
    const double line = harmonic * LongFftSize / 200.0;
    EXPECT_EQ(low[std::lround(line)], 10) << harmonic;
    EXPECT_EQ(low[std::lround(line + 2.56)], 0) << harmonic;
  }
  EXPECT_EQ(VoiceDetector(true).DetectVoice(windows[10][0])[26], 2);
  EXPECT_THAT(VoiceDetector(true).DetectVoice(windows[22][0]), testing::Each(0));
}

TEST(MusepackVoiceDetector, RejectsAPeriodFarFromItsPeak) {
  std::array<float, CepstrumSize> cepstrum{};
  std::ranges::copy(std::array{0.5f, 1.0f, 0.5f}, &cepstrum[49]);
  EXPECT_EQ(FindPitch(cepstrum, false).Period, 50);
  // The peak alone has its centre at 100 / 2 = 50. With -1.9999 at 53 the same weighted mean is
  // about -6 / 0.0001, or -60000, and with -2 it divides by zero. Period 0 reports that no pitch
  // was found.
  for (const float neighbour : {-2.0f, -1.9999f, -2.0001f}) {  // the peak's sum is nearly 0
    cepstrum[53] = neighbour;
    EXPECT_EQ(FindPitch(cepstrum, false).Period, 0) << neighbour;
  }
}

}  // namespace
}  // namespace tonvert::test
