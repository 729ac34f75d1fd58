/*
 * Checks the filter design and the filtering apart from the converter that uses them. The low-pass
 * design is judged by its frequency response, the running FIR filter by a plain convolution
 * written out in the test, and the biquad by known coefficients.
 */
#include "pcm/filter.h"

#include <gtest/gtest.h>

#include <numbers>

#include "pcm/biquad.h"
#include "tests/support/codec_driver.h"

namespace tonvert::test {
namespace {

using namespace PCM_CODEC;

// Signed, with the filter's delay taken out. `frequency` is a fraction of the sample rate.
double Response(std::span<const double> taps, double frequency) {
  double sum = 0;
  for (size_t i = 0; i < taps.size(); ++i) {
    // Dividing by 2.0 makes the subtraction a floating-point one; with unsigned integers it would
    // wrap for the taps before the centre.
    sum += taps[i] * std::cos(2 * std::numbers::pi * frequency * (i - (taps.size() - 1) / 2.0));
  }
  return sum;
}

TEST(LowPassDesign, IsSymmetricAndEquirippleOverTheBandsAskedFor) {
  // The design is given no stop frequency, so these are the edges it has to choose itself: 1.1
  // times the pass frequency, or 22635 where that would exceed half the rate. The last two rows
  // have the same ratios and hence the same ripple.
  const struct {
    double Pass, Stop, Rate, Weight, Ripple;
  } cases[] = {
      {22050, 22635, 48000, 5, 0.248}, {11025, 12127.5, 44100, 5, 0.082},
      {16000, 17600, 44100, 5, 0.031}, {4000, 4400, 48000, 15, 0.567},
      {100, 110, 1200, 15, 0.567},
  };
  for (const auto& [pass, stop, rate, weight, ripple] : cases) {
    SCOPED_TRACE(pass);
    const auto [taps, result] = CFilter::DesignLowPass(pass, rate, weight);
    EXPECT_EQ(result.Status, DesignStatus::Converged);
    EXPECT_NEAR(result.Deviation, ripple, 0.001);
    EXPECT_TRUE(std::equal(taps.begin(), taps.end(), taps.rbegin()));

    std::vector<double> errors;
    for (int i = 0; i <= 4000; ++i) errors.push_back(Response(taps, pass * i / 4000 / rate) - 1);
    for (int i = 0; i <= 4000; ++i) {
      errors.push_back(weight * Response(taps, std::lerp(stop, rate / 2 - 1, i / 4000.0) / rate));
    }

    // The best filter of 25 terms reaches its largest error 26 times, with alternating signs.
    int alternations = 0;
    double lastPeak = 0;
    for (const double error : errors) {
      ASSERT_LT(std::abs(error), result.Deviation * 1.01);
      // Skips points that are not near the largest error and further points of a peak already
      // counted. As lastPeak starts at 0, the first peak counts whatever its sign.
      if (std::abs(error) < result.Deviation * 0.99 || error * lastPeak > 0) continue;
      lastPeak = error;
      ++alternations;
    }
    EXPECT_GE(alternations, 26);
  }
}

TEST(FirFilter, ConvolvesEachChannelAcrossBlocks) {
  const auto taps = CFilter::DesignLowPass(11025, 44100, 5).Taps;
  const Samples input = ToSamples(Noise(2 * 6 * 700));
  CFilter filter;
  filter.SetTaps(taps);
  for (const size_t channels : {1, 2, 3}) {
    for (const size_t blockFrames : {7, 50, 700}) {
      // The filter is reused, so Prepare has to clear the samples left from the run before. The
      // 4200 input samples divide evenly into blocks for every combination here.
      filter.Prepare(static_cast<int>(channels));
      std::vector<float> output(input.size());
      for (size_t i = 0; i < input.size(); i += blockFrames * channels) {
        filter.Process(SampleView(input).subspan(i, blockFrames * channels), &output[i]);
      }
      for (size_t i = 0; i < input.size(); ++i) {
        double expected = 0;
        // Samples before the start count as zero, and the second condition also keeps the unsigned
        // index from wrapping.
        for (size_t k = 0; k < taps.size() && k * channels <= i; ++k) {
          expected += taps[k] * input[i - k * channels];
        }
        ASSERT_NEAR(output[i], expected, 0.05) << channels << " " << blockFrames << " " << i;
      }
    }
  }
}

TEST(BiquadDesign, IsTheCookbookLowPass) {
  const BiquadCoefficients lowPass = DesignBiquad(8000, 44100, 0.5);
  // The A coefficients carry the sign they have in the denominator, with a leading 1: B0 + B1 + B2
  // equals 1 + A1 + A2, about 0.61013, so a constant signal passes at its own level.
  EXPECT_NEAR(lowPass.B0, 0.1525318035548449, 1e-14);
  EXPECT_NEAR(lowPass.B1, 0.3050636071096898, 1e-14);
  EXPECT_EQ(lowPass.B2, lowPass.B0);
  EXPECT_NEAR(lowPass.A1, -0.4377871921925877, 1e-14);
  EXPECT_NEAR(lowPass.A2, 0.04791440641196743, 1e-14);
}

}  // namespace
}  // namespace tonvert::test
