/*
 * Turns normalised subband samples into integer levels, and measures the noise that quantising
 * causes. Both jobs take their steps and gains from Quantizers. MeasureNoise sums noise and energy
 * per band without storing levels, while Quantize feeds earlier errors back through each band's
 * filter and fills the channel. Time is the outer loop because a sample depends on earlier errors
 * of its own band, but not on other bands.
 */
#include "musepack/encoder/quantizer.h"

#include <algorithm>
#include <functional>

#include "core/cpu.h"
#include "musepack/encoder/float_math.h"

namespace tonvert::MPC_ENCODER {
namespace {

// Coarse quantising adds energy, which this takes away beforehand. It is 1 from the last entry on.
constexpr std::array<float, 9> ResolutionGain = {1.0f,        0.88462102f, 0.93571103f,
                                                 0.97082901f, 0.98794103f, 0.99431503f,
                                                 0.99782598f, 0.99974400f, 1.0f};

// The span of normalised samples, which the levels divide evenly.
constexpr float SampleRange = 65536;

// Far beyond clipping. It keeps the numbers finite when a feedback loop runs away.
constexpr float FeedbackLimit = 64 * SampleRange;

// The number of levels is odd, so that one of them is exactly zero. With an offset of 1 there are
// 3 levels, 65536 / 3 = 21845.3 apart: a sample of 20000 becomes 0.916, rounds to level 1 and
// comes back as 21845.3.
struct Quantizers {
  explicit Quantizers(const PerBand<int32_t>& resolutions) {
    for (int band = 0; band < BandCount; ++band) {
      // A negative resolution would read before the start of the table.
      const int resolution = std::max(resolutions[band], 0);
      Offset[band] = QuantizerOffset[resolution];
      Gain[band] = ResolutionGain[std::min<size_t>(resolution, ResolutionGain.size() - 1)];
    }
    for (int band = 0; band < BandCount; ++band) {
      const auto levels = static_cast<float>(2 * Offset[band] + 1);
      QuantizerStep[band] = levels / SampleRange;
      QuantizerInverse[band] = SampleRange / levels;
    }
  }

  PerBand<int32_t> Offset;
  PerBand<float> Gain;
  PerBand<float> QuantizerStep;     // from a sample to its level
  PerBand<float> QuantizerInverse;  // and back
};

PerBand<float> MeasureNoise(const SubbandSamples& samples, const PerBand<float>& gain,
                            const PerBand<int32_t>& resolution, const PerBand<float>& noiseFactor) {
  Quantizers quantizers(resolution);
  for (int band = 0; band < BandCount; ++band) quantizers.Gain[band] *= gain[band];
  PerBand<float> noise, energy;
  // Starting just above zero keeps a silent band from dividing 0 by 0; its ratio becomes 1 /
  // noiseFactor.
  noise.fill(AlmostZero);
  energy.fill(AlmostZero);
  for (const PerBand<float>& row : samples) {
    for (int band = 0; band < BandCount; ++band) {
      const float sample = quantizers.Gain[band] * row[band];
      const auto level = static_cast<float>(Round(sample * quantizers.QuantizerStep[band]));
      // Noise and energy are both taken after the gain, so their ratio compares values of the same
      // scale. The level is not limited to the quantiser's range here.
      noise[band] += Square(level * quantizers.QuantizerInverse[band] - sample);
      energy[band] += Square(sample);
    }
  }
  PerBand<float> ratio;
  for (int band = 0; band < BandCount; ++band) {
    ratio[band] = noise[band] / (energy[band] * noiseFactor[band]);
  }
  return ratio;
}

// `__restrict` promises that the channel does not overlap the samples or the filters, and callers
// have to keep that promise.
void Quantize(const SubbandSamples& samples, const NoiseShaping& shaping,
              CodedChannel& __restrict channel) {
  Quantizers quantizers(channel.Resolution);
  // Without a filter, gain and step are one factor, and the sample is rounded once less.
  for (int band = 0; band < BandCount; ++band) {
    if (shaping.Order[band] != 0) continue;
    quantizers.QuantizerStep[band] *= quantizers.Gain[band];
    quantizers.Gain[band] = 1;
  }
  // The first MaxShapingOrder rows stay zero and stand for the errors before the first sample, so
  // time 0 can look back six rows to row 0. Nothing carries over from one call to the next.
  std::array<PerBand<float>, MaxShapingOrder + BandSamples> errors{};
  for (int time = 0; time < BandSamples; ++time) {
    const int now = MaxShapingOrder + time;
    for (int band = 0; band < BandCount; ++band) {
      float feedback = 0;
      // Every band runs through all six taps, whatever its order, which works because the
      // coefficients beyond the order are 0.
      for (int i = 0; i < MaxShapingOrder; ++i) {
        feedback += shaping.Coefficients[i][band] * errors[now - 1 - i][band];
      }
      // In levels the limit is 64 times their number, so with 3 levels the feedback shifts a
      // sample by at most 192.
      feedback = std::min(std::max(feedback, -FeedbackLimit), FeedbackLimit);
      const float gain = quantizers.Gain[band];
      const float wanted = samples[time][band] * gain - feedback;
      const int32_t level = Round(wanted * quantizers.QuantizerStep[band]);
      errors[now][band] =
          static_cast<float>(level) * quantizers.QuantizerInverse[band] - wanted * gain;
      const int32_t offset = quantizers.Offset[band];
      // Levels are stored from 0 to 2 * offset, with zero in the middle. With an offset of 1, an
      // unfiltered sample that rounds to level 2 would be stored as 3 and is clipped to 2.
      channel.QuantizedSample[time][band] = std::min(std::max(level + offset, 0), 2 * offset);
    }
  }
}

}  // namespace

PerBand<float> BandNoiseRatio(const SubbandSamples& samples, const PerBand<float>& gain,
                              const PerBand<int32_t>& resolution,
                              const PerBand<float>& noiseFactor) {
  return RunVectorized<MeasureNoise>(std::cref(samples), std::cref(gain), std::cref(resolution),
                                     std::cref(noiseFactor));
}

void QuantizeSubbands(const SubbandSamples& samples, const NoiseShaping& shaping,
                      CodedChannel& channel) {
  // std::ref refers to the caller's own channel, so that the levels are written there and not into
  // a copy.
  RunVectorized<Quantize>(std::cref(samples), std::cref(shaping), std::ref(channel));
}

}  // namespace tonvert::MPC_ENCODER
