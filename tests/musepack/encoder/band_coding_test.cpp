/*
 * Runs the encoder's band stages on small inputs whose results can be worked out by hand. Scale
 * factors are calculated first and then feed the noise shaping and the resolution search. Several
 * stages rewrite their arguments in place, so the tests read results from these too. Subband
 * samples are indexed by time, then band.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "musepack/encoder/quantizer.h"
#include "musepack/encoder/resolution_search.h"
#include "musepack/encoder/stereo_decision.h"
#include "tests/support/signals.h"

namespace tonvert::test {
namespace {

using namespace MPC_ENCODER;
using testing::ElementsAre;

SubbandSamples NoiseBands() {
  const Samples noise = ToSamples(Noise(2 * FrameSamples));
  SubbandSamples samples;
  for (int i = 0; i < FrameSamples; ++i) samples[i / BandCount][i % BandCount] = noise[i] / 32.0f;
  return samples;
}

// Sharing raises some indices, which lets in more noise. The expected factors fit a mean over the
// three blocks of 1.4413 per step raised: 61 and 62 raised to 63 give (2.0773 + 1.4413 + 1) / 3 =
// 1.506.
TEST(MusepackScaleFactors, AreSharedWhereThePenaltyAllows) {
  const struct {
    ScaleFactorIndices Own;
    int Penalty;
    ScaleFactorIndices Shared;
    float NoiseFactor;
  } cases[] = {{{61, 62, 63}, 24, {63, 63, 63}, 1.5061f},
               {{61, 62, 63}, 2, {62, 62, 63}, 1.1471f},
               {{121, 70, 69}, 9, {121, 70, 70}, 1.1471f},
               {{61, 62, 63}, 0, {61, 62, 63}, 1},
               {{70, 64, 58}, 24, {70, 64, 58}, 1}};
  for (const auto& expected : cases) {
    SubbandSamples samples{};
    for (int block = 0; block < BlockCount; ++block) {
      // The lone peak of each block is negative, so its magnitude must count. The 60.5 keeps it
      // half a step from the edge of its index.
      samples[block * BlockSamples + 5][3] = -std::exp2((expected.Own[block] - 60.5f) / 4);
    }
    const ScaleFactors factors = CalcScaleFactors(samples, expected.Penalty);
    EXPECT_EQ(factors.Index[3], expected.Shared);
    EXPECT_NEAR(factors.BandNoiseFactor[3], expected.NoiseFactor, 1e-4);
    EXPECT_NEAR(samples[29][3],
                -32768 * std::exp2(-0.125 + (expected.Own[2] - expected.Shared[2]) / 4.0), 1);
    EXPECT_THAT(factors.Index[4], ElementsAre(0, 0, 0));
  }
}

// Band 3, at 20, is the highest with a ratio above 1, so band 4 stays as it is. Below it 0.2 and
// 1.5 rise to 10, but 0.1 is too far from audible.
TEST(MusepackStereo, FloorRaisesNearlyAudibleBandsBelowTheHighestAudibleOne) {
  const Masking before = {.Smr = {0.1f, 0.2f, 1.5f, 20, 0.5f}};
  StereoMasking masking = {{before, before}, {before, before}};
  ApplySmrFloor(10, masking);
  EXPECT_EQ(masking.LeftRight[1].Smr, (PerBand<float>{0.1f, 10, 10, 20, 0.5f}));
  EXPECT_EQ(masking.MidSide[0].Smr, masking.LeftRight[1].Smr);
  EXPECT_EQ(masking.MidSide[1].Smr, before.Smr);
}

// With ratios below 1 counted as 1, band 0 costs 16 * 1 against 8 * 8, but band 1 only ties, at 16
// * 1 against 4 * 4. Band 2 looks cheapest as mid and side, yet would lose a left signal with a
// ratio of 1e4.
TEST(MusepackStereo, TakesMidAndSideOnlyWhereTheyAreCheaperAndKeepTheSound) {
  StereoMasking masking = {{Masking{{8, 4, 1e4}}, Masking{{8, 4, 0}}},
                           {Masking{{16, 16, 1e-9f}}, Masking{{0.5, 0.5, 1e-9f}}}};
  PerChannel<SubbandSamples> samples{};
  samples[0][0].fill(3);
  samples[1][0].fill(1);
  EXPECT_EQ(DecideMidSide(masking, samples), PerBand<bool>{true});
  EXPECT_FLOAT_EQ(samples[0][0][0], std::sqrt(8.0f));
  EXPECT_FLOAT_EQ(samples[1][0][0], std::sqrt(2.0f));
  EXPECT_EQ(masking.LeftRight[1].Smr, (PerBand<float>{0.5, 4}));
}

TEST(MusepackNoiseShaping, MovesNoiseToWhereTheThresholdIsHigh) {
  Masking masking;
  masking.Smr.fill(1000);
  for (auto& lines : masking.LineThreshold) {
    for (int line = 0; line < BandLines; ++line) lines[line] = line < 4 ? 1 : 30;
  }
  masking.LineThreshold[2].fill(5);
  ScaleFactors factors{};
  factors.BandNoiseFactor.fill(1);
  factors.Index[3] = {0, 0, 1};
  const NoiseShaping shaping = DesignNoiseShaping(masking, factors);

  // An odd band is upside down: the same thresholds call for a low-pass, and not a high-pass.
  EXPECT_GT(shaping.Coefficients[0][12], 0.3);
  EXPECT_LT(shaping.Coefficients[0][13], -0.3);
  EXPECT_GT(factors.BandNoiseFactor[0], 1.5);
  // Band 2 has a flat threshold and band 3 unequal scale factors. Band 16 has the same input as
  // band 0, so its number alone rules it out.
  for (const int band : {2, 3, 16}) {
    EXPECT_EQ(shaping.Order[band], 0) << band;
    EXPECT_EQ(factors.BandNoiseFactor[band], 1) << band;
  }
}

TEST(MusepackQuantizer, FeedsItsErrorBackAndKeepsToItsLevels) {
  SubbandSamples samples;
  for (PerBand<float>& row : samples) row = {130, 130, 40000, -40000, 30000};
  CodedChannel channel = {.Resolution = {8, 8, 15, 1, 1}};
  NoiseShaping shaping = {.Order = {0, 1, 0, 0, 6}};
  shaping.Coefficients[0][1] = 1;
  for (PerBand<float>& coefficients : shaping.Coefficients) coefficients[4] = 200;
  QuantizeSubbands(samples, shaping, channel);

  int shapedSum = 0;
  for (const PerBand<int32_t>& row : channel.QuantizedSample) {
    // At resolution 8 a level is 65536 / 127, about 516, and 63 stands for zero. Rounding 130
    // alone gives 63 each time, while feedback in band 1 adds an occasional 64. Bands 2 and 3
    // exceed full scale and are clamped.
    EXPECT_THAT(std::span(row).first(5),
                ElementsAre(63, testing::AnyOf(63, 64), 2 * 8191, 0, testing::AnyOf(0, 1, 2)));
    shapedSum += row[1] - 63;
  }
  EXPECT_EQ(shapedSum, 9) << "36 samples of a quarter of a level each";
}

TEST(MusepackResolutionSearch, SpendsNoMoreThanTheRatioNeeds) {
  SubbandSamples samples = NoiseBands();
  ScaleFactors factors = CalcScaleFactors(samples, 0);
  const auto before = factors.Index;
  const PerBand<float> smr = {0.5, 1, 1e12f, 3, 30, 300, 3000, 3e5};
  const PerBand<int32_t> resolution = SearchResolution(smr, 0, samples, factors);
  EXPECT_EQ(resolution, (PerBand<int32_t>{0, 0, 15, 1, 3, 6, 7, 11}));

  PerBand<float> gain;
  gain.fill(1);
  const PerBand<float> noise = BandNoiseRatio(samples, gain, resolution, factors.BandNoiseFactor);
  // This gain is one scale-factor step. The search shrinks samples as far as the ratio allows, so
  // one more step must break it.
  gain.fill(std::exp2(-0.25f));
  const PerBand<float> coarser = BandNoiseRatio(samples, gain, resolution, factors.BandNoiseFactor);
  for (int band = 3; band <= 6; ++band) {
    EXPECT_LE(noise[band] * smr[band], 1) << band;
    EXPECT_GT(coarser[band] * smr[band], 1) << band;
  }
  EXPECT_EQ(factors.Index[7], before[7]) << "plain bits gain nothing from smaller samples";
}

TEST(MusepackResolutionSearch, SubstitutesNoiseOnlyInSteadyBandsThatADifferenceReaches) {
  SubbandSamples samples = NoiseBands();
  for (int time = BlockSamples; time < BandSamples; ++time) {
    samples[time] = samples[time % BlockSamples];
  }
  for (int time = 0; time < BlockSamples; ++time) samples[time][5] /= 4;
  ScaleFactors factors = CalcScaleFactors(samples, 0);
  // Band 0 has no band before it to differ from, and band 3 follows a resolution of 7, too far
  // from noise. Band 5 is unsteady, as its first block was made quieter.
  const PerBand<int32_t> resolution = SearchResolution({2, 2, 3000, 2, 2, 2}, 9, samples, factors);
  EXPECT_EQ(resolution, (PerBand<int32_t>{1, NoiseResolution, 7, 1, NoiseResolution, 1}));
}

}  // namespace
}  // namespace tonvert::test
