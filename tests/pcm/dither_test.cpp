/*
 * Checks the noise generators used for dithering and the step that changes the sample depth. The
 * generator tests draw values directly and look at their level and spectrum, while the Requantiser
 * tests send packed samples through a Conversion between formats of different depth. The dithering
 * test ties the two together: it redraws the same noise and computes the expected samples from it,
 * which works because a new generator repeats the same sequence.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/pcm/conversion.h"

namespace tonvert::test {
namespace {

using namespace PCM_CODEC;
using namespace PCM_CODEC::DITHERNG;

constexpr PcmFormat Mono24 = {44100, 1, 24};

// Callers pass a newly made generator, so the values begin at the start of its sequence.
std::vector<double> Draw(RandomNumber&& generator, size_t count) {
  std::vector<double> values(count);
  for (double& value : values) value = generator.Next();
  return values;
}

// 1 for white noise; towards 2 as the power moves to the highest frequencies.
template <class T>
double Tilt(const std::vector<T>& values) {
  // Neighbours in white noise are independent, so their squared difference averages twice the
  // power, hence the division by 2. For 1, -1, 1 the sums are 2 and 8, which gives 2. The loop
  // starts at 1 so that both sums have equally many terms.
  double power = 0;
  double differences = 0;
  for (size_t i = 1; i < values.size(); ++i) {
    power += std::pow(values[i], 2);
    differences += std::pow(values[i] - values[i - 1], 2);
  }
  return differences / power / 2;
}

TEST(DitherNoise, StartsWithKnownValues) {
  TriangleRandom triangle;
  EXPECT_NEAR(triangle.Next(), -0.1231532, 1e-7);
  EXPECT_NEAR(triangle.Next(), -0.5588684, 1e-7);
  UniformRandom uniform;
  EXPECT_NEAR(uniform.Next(), -0.5184340, 1e-7);
  EXPECT_NEAR(uniform.Next(), 0.4377185, 1e-7);
}

TEST(DitherNoise, GaussianIsWhiteWithUnitVariance) {
  const std::vector<double> values = Draw(GaussRandom(), 32768);
  double power = 0;
  for (const double value : values) power += value * value;
  EXPECT_NEAR(power / 32768, 1, 0.03);
  EXPECT_NEAR(Tilt(values), 1, 0.03);
}

TEST(DitherNoise, ColouredIsHighPassedForItsRate) {
  EXPECT_GT(Tilt(Draw(ColoredRandom(44100), 32768)), 1.8);
  EXPECT_EQ(Draw(ColoredRandom(22050), 10), Draw(ColoredRandom(88199), 10));
  // The noise has to change at each of these rates, so one hertz less gives another sequence.
  for (const int rate : {88200, 96000, 176400, 192000, 352800, 384000}) {
    const std::vector<double> values = Draw(ColoredRandom(rate), 32768);
    EXPECT_NE(values, Draw(ColoredRandom(rate - 1), 32768)) << rate;
    EXPECT_LT(std::ranges::max(values), 6) << rate;
  }
}

// The most negative sample maps to minus the largest one, and the rest is rounded to the nearest.
// From 24 to 16 bits, 128 becomes 128 * 32767 / 8388608 = 0.49998 and so 0, while 384 gives
// 1.49995 and so 1.
TEST(Requantiser, ScalesFullScaleToTheLargestSample) {
  const struct {
    int InBits, OutBits;
    Values In, Out;
  } cases[] = {
      {24, 16, {8388607, -8388608, 128, 384, -384}, {32767, -32767, 0, 1, -1}},
      {16, 8, {-32768, 32767, 0}, {-127, 127, 0}},
      {8, 16, {-128, 127, 0, 1}, {-32767, 32511, 0, 256}},
      {16, 24, {-32768, 32767, 1, -1}, {-8388607, 8388351, 256, -256}},
      {16, 32, {-32768, 32767, 1}, {-2147483647, 2147418111, 65536}},
      {32, 24, {INT32_MIN, INT32_MAX, 1000}, {-8388607, 8388607, 4}},
  };
  for (const auto& [inBits, outBits, in, out] : cases) {
    Conversion conversion({8000, 1, inBits}, {8000, 1, outBits});
    EXPECT_EQ(Unpack(outBits, conversion.Stream(Pack(inBits, in))), out) << inBits << outBits;
  }
}

TEST(Requantiser, AddsOnePeriodOfNoiseOverAndOverToAllChannelsAlike) {
  const std::pair<NoiseType, std::vector<double>> types[] = {
      {NoiseType::Triangle, Draw(TriangleRandom(), 32768)},
      {NoiseType::Gauss, Draw(GaussRandom(), 32768)},
      {NoiseType::Uniform, Draw(UniformRandom(), 32768)},
      {NoiseType::Colored, Draw(ColoredRandom(96000), 32768)},
      {NoiseType{0}, Draw(GaussRandom(), 32768)},
  };
  for (const int channels : {1, 2, 3}) {
    // The noise repeats after 32768 values, so 40000 frames make it wrap within the stream.
    Bytes input = Noise(40000 * channels * 3);
    // At full scale positive noise pushes the sum past 1, which exercises the clamp.
    std::ranges::copy(Pack(24, Values(50, 8388607)), input.begin());
    const Values samples = Unpack(24, input);
    Conversion conversion({96000, channels, 24}, {96000, channels, 16});
    conversion.Dither().SetEnabled(true);
    for (const auto& [type, noise] : types) {
      Values expected;
      for (size_t i = 0; i < samples.size(); ++i) {
        // The index counts frames, so with two channels samples 6 and 7 both get noise[3]. The
        // noise is scaled by half a step of the 16-bit output.
        const double value = samples[i] / 8388608.0 + noise[i / channels % 32768] * (0.5 / 32767);
        expected.push_back(std::lround(std::clamp(value, -1.0, 1.0) * 32767));
      }
      conversion.Dither().SetType(type);
      // The conversion is reused for every type, and each expectation begins at noise[0], so the
      // noise has to start over by here.
      conversion.Prepare();
      EXPECT_TRUE(Unpack(16, conversion.Stream(input, 1000)) == expected)
          << channels << " channels, type " << static_cast<int>(type);
    }
  }
}

TEST(Requantiser, NoiseShapingMovesTheErrorUpwards) {
  Values input;
  for (int i = 0; i < 44100; ++i) input.push_back(std::lround(100000 * std::sin(i * 0.1423)));
  const auto errorTilt = [&](bool shaped, int type) {
    Conversion conversion(Mono24, Mono);
    conversion.Dither().SetNoiseShapingEnabled(shaped);
    conversion.Dither().SetNoiseShapingType(type);
    conversion.Prepare();
    const Values output = Unpack(16, conversion.Stream(Pack(24, input), 100));
    std::vector<double> errors;
    for (size_t i = 0; i < input.size(); ++i) {
      // Taking off the exactly scaled input leaves the requantising error alone.
      errors.push_back(output.at(i) - input[i] * (32767 / 8388608.0));
    }
    return Tilt(errors);
  };
  EXPECT_NEAR(errorTilt(false, 1), 1, 0.05);
  EXPECT_GT(errorTilt(true, 1), 1.6);
  EXPECT_GT(errorTilt(true, 2), 1.6);
  EXPECT_NE(errorTilt(true, 2), errorTilt(true, 1));
  EXPECT_EQ(errorTilt(true, 3), errorTilt(true, 1));
}

TEST(Requantiser, ShapesEachChannelOnItsOwnAndOnlyDownwards) {
  const auto shaped = [](int channels, int outBits, ByteView pcm, size_t blockFrames) {
    Conversion conversion({8000, channels, 24}, {8000, channels, outBits});
    conversion.Dither().SetNoiseShapingEnabled(true);
    return conversion.Stream(pcm, blockFrames);
  };
  const Bytes mono = Noise(3000);
  Values stereo;
  // The left channel carries other values, so a right channel equal to the mono run shows that
  // errors are not shared between channels. Blocks of 7 frames against a single block show that
  // they carry over from block to block.
  for (const int32_t value : Unpack(24, mono)) stereo.insert(stereo.end(), {value / 3, value});

  EXPECT_EQ(OneChannel(ToSamples(shaped(2, 16, Pack(24, stereo), 7)), 2, 1),
            ToSamples(shaped(1, 16, mono, WholeStream)));
  // Going from 24 to 32 bits is no reduction, so shaping must change nothing.
  EXPECT_EQ(shaped(1, 32, mono, WholeStream), Conversion(Mono24, {44100, 1, 32}).Stream(mono));
}

}  // namespace
}  // namespace tonvert::test
