/*
 * Turns the thresholds of the partitions into a signal-to-mask ratio for each band and line
 * thresholds for the lower bands. Thresholds are first spread over the lines and joined with the
 * absolute threshold, then lowered near band edges, and only then searched for each band's
 * minimum. Band energies are summed separately from the power lines, with the same leakage across
 * the edges taken into account.
 */
#include "musepack/encoder/band_masking.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/cpu.h"
#include "musepack/encoder/float_math.h"

namespace tonvert::MPC_ENCODER {
namespace {

constexpr float SmrScale = 0.09007622301578522f;

// Neighbouring bands overlap: a line shows in its mirror image across the edge between them. By the
// distance from the edge, these are the share that crosses it, and its reciprocal.
constexpr int LeakingLines = 7;
constexpr std::array<float, LeakingLines> SubbandLeakage = {0.5f,    0.2776f,   0.1176f,   0.0361f,
                                                            0.0075f, 0.000948f, 0.0000598f};
constexpr std::array<float, LeakingLines> LeakageLimit = {2.0f,    3.6023f,   8.5034f,   27.701f,
                                                          133.33f, 1054.852f, 16722.408f};

PerBand<float> SubbandEnergies(const PerLine& power) {
  PerBand<float> energy{};
  for (int band = 0; band < BandCount; ++band) {
    for (int i = 0; i < BandLines; ++i) energy[band] += power[band * BandLines + i];
  }
  for (int band = 1; band < BandCount; ++band) {
    const int edge = band * BandLines;
    float upward = 0;
    for (int i = 0; i < LeakingLines; ++i) {
      // Only the net flow is counted, so the total energy stays the same. With 100 just below the
      // edge and 20 just above, 80 * 0.5 = 40 moves up and each side ends with 60.
      upward += (power[edge - 1 - i] - power[edge + i]) * SubbandLeakage[i];
    }
    energy[band - 1] -= upward;
    energy[band] += upward;
  }
  return energy;
}

// The masked and the absolute threshold add as amplitudes.
PerLine LineThresholds(const BlockAnalysis& block, const AbsoluteThreshold& ath) {
  PerLine lines;
  for (int p = 0; p < PartitionCount; ++p) {
    std::fill(lines.begin() + PartitionStart[p], lines.begin() + PartitionStart[p + 1],
              std::sqrt(block.Threshold[p]));
  }
  for (int k = 0; k < LineCount; ++k) {
    // Thresholds of 9 and 16 give (3 + 4)^2 = 49, not 25.
    lines[k] = Square(lines[k] + std::sqrt(ath.LineAth[k] * block.AthFactor));
  }
  return lines;
}

void LimitByNeighbours(PerLine& threshold) {
  for (int edge = BandLines; edge < LineCount; edge += BandLines) {
    for (int i = 0; i < LeakingLines; ++i) {
      // Both values are read before either is written, so each limit rests on the other's old
      // value. For i = 0, thresholds of 1 below and 10 above become 1 and 2: noise of 2 above the
      // edge leaks half of itself, which is just the 1 allowed below.
      const float below = threshold[edge - 1 - i];
      const float above = threshold[edge + i];
      threshold[edge - 1 - i] = std::min(below, above * LeakageLimit[i]);
      threshold[edge + i] = std::min(above, below * LeakageLimit[i]);
    }
  }
}

PerBand<float> SubbandSmr(const PerLine& threshold, const PerBand<float>& energy) {
  PerBand<float> smr;
  for (int band = 0; band < BandCount; ++band) {
    float lowest = threshold[band * BandLines];
    for (int i = 1; i < BandLines; ++i) lowest = std::min(lowest, threshold[band * BandLines + i]);
    smr[band] = energy[band] * SmrScale / lowest;
  }
  return smr;
}

Masking FindMasking(const BlockAnalysis& block, const AbsoluteThreshold& ath) {
  PerLine threshold = LineThresholds(block, ath);
  // Must come before the ratios and the copy, since both have to see the lowered thresholds.
  LimitByNeighbours(threshold);
  Masking masking = {.Smr = SubbandSmr(threshold, SubbandEnergies(block.Power))};
  for (int band = 0; band < ShapedBandCount; ++band) {
    std::copy_n(&threshold[band * BandLines], BandLines, masking.LineThreshold[band].begin());
  }
  return masking;
}

}  // namespace

Masking MaskingOfBlock(const BlockAnalysis& block, const AbsoluteThreshold& ath) {
  return RunVectorized<FindMasking>(std::cref(block), std::cref(ath));
}

}  // namespace tonvert::MPC_ENCODER
