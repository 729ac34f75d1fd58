#pragma once

#include <span>

#include "musepack/encoder/frame_data.h"

namespace tonvert::MPC_ENCODER {

// One channel's scale factors, and what the resolution search must know of them.
struct ScaleFactors {
  PerBand<ScaleFactorIndices> Index;
  std::array<PerBand<float>, BlockCount> BlockEnergy;  // before normalising
  PerBand<float> BandNoiseFactor;                      // divides a band's noise-to-signal ratio
};

// Multiplies each band of `rows` by its gain.
void ScaleBands(std::span<PerBand<float>> rows, PerBand<float> gain);

// The index that brings a peak whose square is `energy` just below 32768.
uint8_t ScfFromEnergy(float energy);

// Finds the index of each block and divides its samples by that scale factor. Blocks of a band
// share an index where that costs no more than `combinePenalty`.
ScaleFactors CalcScaleFactors(SubbandSamples& samples, int combinePenalty);

}  // namespace tonvert::MPC_ENCODER
