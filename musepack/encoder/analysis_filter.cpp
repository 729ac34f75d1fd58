/*
 * Turns one frame of input into 36 rows of 32 subband values in two passes. The first windows the
 * samples up to each time step and folds them into 32 sums, which are parked in the result's own
 * rows. The second replaces each row by its product with a cosine table, which is built once and
 * shared by all calls.
 */
#include "musepack/encoder/analysis_filter.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <span>

#include "core/cpu.h"
#include "musepack/polyphase_window.h"

namespace tonvert::MPC_ENCODER {
namespace {

constexpr int Phases = 2 * BandCount;

// The standard counts taps from the newest sample; this table runs in the order of the input.
constexpr auto TapsOldestFirst = [] {
  std::array<float, WindowTaps> taps{};
  for (int i = 0; i < WindowTaps; ++i) taps[i] = AnalysisWindowAt(WindowTaps - 1 - i);
  return taps;
}();

using CosMatrix = std::array<PerBand<float>, BandCount>;

CosMatrix MakeAnalysisCosTable() {
  CosMatrix table;
  for (int k = 0; k < BandCount; ++k) {
    for (int band = 0; band < BandCount; ++band) {
      table[k][band] = static_cast<float>(std::cos((2 * band + 1) * k * std::numbers::pi / Phases));
    }
  }
  return table;
}

// The window's 64 sums, folded to 32 by the symmetries of the cosine around sums 16 and 48.
std::array<float, BandCount> AnalysisWindow(std::span<const float> samples) {
  std::array<float, Phases> reversed{};
  for (int start = 0; start < WindowTaps; start += Phases) {
    for (int i = 0; i < Phases; ++i) reversed[i] += TapsOldestFirst[start + i] * samples[start + i];
  }
  // The slots fill from the oldest sample while the sums count from the newest, so sum(0) is the
  // last slot, 63.
  const auto sum = [&](int i) { return reversed[Phases - 1 - i]; };
  std::array<float, BandCount> folded;
  folded[0] = sum(16);
  for (int k = 1; k <= 16; ++k) folded[k] = sum(16 + k) + sum(16 - k);
  // The cosine changes sign between k and 64 - k: for k = 17, sum 33 is added and sum 63 taken
  // away. Sum 48 is left out because its cosine is zero in every band.
  for (int k = 17; k < BandCount; ++k) folded[k] = sum(16 + k) - sum(Phases + 16 - k);
  return folded;
}

PerBand<float> AnalysisMatrix(const std::array<float, BandCount>& folded,
                              const CosMatrix& cosines) {
  PerBand<float> bands{};
  for (int k = 0; k < BandCount; ++k) {
    for (int band = 0; band < BandCount; ++band) bands[band] += cosines[k][band] * folded[k];
  }
  return bands;
}

SubbandSamples FilterFrame(const InputWindow& input, const CosMatrix& cosines) {
  SubbandSamples subbands;
  for (int time = 0; time < BandSamples; ++time) {
    // Step 0 ends at 640 + 32 = 672, just after the frame's first 32 samples; the rest of its
    // window is history.
    const int end = HistorySamples + (time + 1) * BandCount;
    const auto samples = std::span(input).subspan(end - WindowTaps, WindowTaps);
    subbands[time] = AnalysisWindow(samples);
  }
  for (PerBand<float>& row : subbands) row = AnalysisMatrix(row, cosines);
  return subbands;
}

}  // namespace

SubbandSamples AnalysisFilter(const InputWindow& input) {
  static const CosMatrix AnalysisCosTable = MakeAnalysisCosTable();
  return RunVectorized<FilterFrame>(std::cref(input), std::cref(AnalysisCosTable));
}

}  // namespace tonvert::MPC_ENCODER
