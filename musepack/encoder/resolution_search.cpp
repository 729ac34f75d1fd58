#include "musepack/encoder/resolution_search.h"

#include <algorithm>
#include <optional>

#include "musepack/encoder/quantizer.h"

namespace tonvert::MPC_ENCODER {
namespace {

// The highest that the field after an escape can hold.
constexpr int HighestResolution = (1 << ResolutionBits) - 1;

// Noise can only be coded as a difference, so it cannot follow a band of a high resolution.
constexpr int HighestResolutionBeforeNoise = 2;

constexpr PerBand<float> UnitGain = [] {
  PerBand<float> gain{};
  gain.fill(1);
  return gain;
}();

// What normalised samples are multiplied by when their scale factor rises by `steps`.
constexpr float GainOfSteps(int steps) { return ScaleFactorOf(0) / ScaleFactorOf(steps); }

// From a block's energy to the squared peak whose scale factor gives the decoder's noise as much.
constexpr double NoisePeakPerEnergy = 0.2802988050845715;

// The resolutions so far, and each band's noise over what is masked.
struct Allocation {
  PerBand<int32_t> Resolution{};
  PerBand<float> NoiseToMask;
};

Allocation RaiseUntilMasked(const PerBand<float>& smr, const SubbandSamples& samples,
                            const PerBand<float>& noiseFactor) {
  Allocation allocation = {.NoiseToMask = smr};
  auto& [resolution, noiseToMask] = allocation;
  for (int step = 1; step <= HighestResolution && std::ranges::max(noiseToMask) > 1; ++step) {
    for (int band = 0; band < BandCount; ++band) resolution[band] += noiseToMask[band] > 1;
    const PerBand<float> noise = BandNoiseRatio(samples, UnitGain, resolution, noiseFactor);
    for (int band = 0; band < BandCount; ++band) {
      if (resolution[band] == step) noiseToMask[band] = noise[band] * smr[band];
    }
  }
  return allocation;
}

// The indices for noise of the energies of three blocks; none where they differ too much.
std::optional<ScaleFactorIndices> NoiseSubstitutionScf(float first, float second, float third) {
  const auto isSteady = [](float from, float to) { return to <= 2 * from && to >= from / 4; };
  if (!isSteady(first, second) || !isSteady(second, third) || !isSteady(first, third)) return {};

  constexpr float Similar = 0.8f;
  if (Similar * second > first) {
    if (Similar * third <= second) second = third = (second + third) / 2;
  } else if (Similar * third <= first && Similar * third < second) {
    first = second = third = (first + second + third) / 3;
  } else {
    first = second = (first + second) / 2;
  }
  const auto index = [](float energy) {
    return ScfFromEnergy(static_cast<float>(energy * NoisePeakPerEnergy));
  };
  return ScaleFactorIndices{index(first), index(second), index(third)};
}

void SubstituteNoise(const PerBand<float>& smr, float noiseSubstitution,
                     PerBand<int32_t>& resolution, ScaleFactors& factors) {
  const auto& energy = factors.BlockEnergy;
  for (int band = 1; band < BandCount; ++band) {
    const bool barelyAudible =
        smr[band] >= 1 && smr[band] < noiseSubstitution * static_cast<float>(band);
    if (!barelyAudible || resolution[band - 1] > HighestResolutionBeforeNoise) continue;
    if (const auto indices =
            NoiseSubstitutionScf(energy[0][band], energy[1][band], energy[2][band])) {
      resolution[band] = NoiseResolution;
      factors.Index[band] = *indices;
    }
  }
}

int StepsLeft(const ScaleFactorIndices& indices) {
  return ScaleFactorCount - 1 - std::ranges::max(indices);
}

// Smaller samples have shorter Huffman codes, so whatever margin is left is spent on those.
void RefineScaleFactors(const PerBand<float>& smr, const Allocation& allocation,
                        SubbandSamples& samples, ScaleFactors& factors) {
  PerBand<float> gain = UnitGain;
  const auto raise = [&](int band, int steps) {
    for (uint8_t& index : factors.Index[band]) index = static_cast<uint8_t>(index + steps);
    gain[band] *= GainOfSteps(steps);
  };
  PerBand<bool> rising{};
  for (int band = 0; band < BandCount; ++band) {
    const int resolution = allocation.Resolution[band];
    const float noiseToMask = allocation.NoiseToMask[band];
    if (resolution < 1 || resolution > MaxHuffmanResolution) continue;
    rising[band] = noiseToMask > 0 && noiseToMask < 1;
    // Noise never has more energy than the samples, so such a band passes every trial.
    if (rising[band] && smr[band] < factors.BandNoiseFactor[band]) {
      raise(band, StepsLeft(factors.Index[band]));
    }
  }
  while (std::ranges::count(rising, true) > 0) {
    PerBand<float> trial;
    for (int band = 0; band < BandCount; ++band) trial[band] = gain[band] * GainOfSteps(1);
    const PerBand<float> noise =
        BandNoiseRatio(samples, trial, allocation.Resolution, factors.BandNoiseFactor);
    for (int band = 0; band < BandCount; ++band) {
      rising[band] =
          rising[band] && StepsLeft(factors.Index[band]) > 0 && noise[band] * smr[band] <= 1;
      if (rising[band]) raise(band, 1);
    }
  }
  ScaleBands(samples, gain);
}

}  // namespace

PerBand<int32_t> SearchResolution(const PerBand<float>& smr, float noiseSubstitution,
                                  SubbandSamples& samples, ScaleFactors& factors) {
  Allocation allocation = RaiseUntilMasked(smr, samples, factors.BandNoiseFactor);
  SubstituteNoise(smr, noiseSubstitution, allocation.Resolution, factors);
  RefineScaleFactors(smr, allocation, samples, factors);
  return allocation.Resolution;
}

}  // namespace tonvert::MPC_ENCODER
