/*
 * Extrapolates each spectral line's amplitude and phase from the last two blocks and measures how
 * far the new block lies from that guess. The phases come from a table-based arctangent, and their
 * error goes through a table-based cosine into the distance. The histories are updated last, so
 * blocks of a channel must arrive in order.
 */
#include "musepack/encoder/line_predictor.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "core/cpu.h"
#include "musepack/encoder/approx_table.h"

namespace tonvert::MPC_ENCODER {
namespace {

// The phase of each line, from -5 pi / 4 to 3 pi / 4; 0 for a line without power.
PerLine FastAtan2(const PerLine& y, const PerLine& x) {
  constexpr float Pi = std::numbers::pi_v<float>;
  static const ApproxTable<64> AtanTable([](double slope) { return std::atan(slope); });
  PerLine nearestAxis, slope;
  for (int k = 0; k < LineCount; ++k) {
    const float width = std::abs(x[k]), height = std::abs(y[k]);
    const float horizontal = x[k] < 0 ? -Pi : 0.0f;
    const float vertical = height > 0 ? std::copysign(Pi / 2, y[k]) : 0.0f;
    // Dividing the smaller by the larger keeps the slope within the table's range of -1 to 1. For
    // x = 1, y = 2 the nearest axis is pi / 2 and the slope -0.5, which gives 1.107.
    const float magnitude = std::min(width, height) / (std::max(width, height) + AlmostZero);
    const float fromHorizontal = std::copysign(magnitude, x[k]) * std::copysign(1.0f, y[k]);
    nearestAxis[k] = height < width ? horizontal : vertical;
    slope[k] = height < width ? fromHorizontal : -fromHorizontal;
  }
  PerLine angles = AtanTable(slope);
  for (int k = 0; k < LineCount; ++k) angles[k] += nearestAxis[k];
  return angles;
}

// For angles up to 4 pi either way.
PerLine FastCos(const PerLine& angles) {
  // The table reaches 832 / 64 = 13, just beyond 4 pi = 12.57.
  static const ApproxTable<832> CosTable([](double angle) { return std::cos(angle); });
  return CosTable(angles);
}

}  // namespace

PerLine LinePredictor::Unpredictability(const LongSpectrum& spectrum) {
  return RunVectorized<Advance>(std::cref(spectrum), std::ref(m_AmplitudeHistory),
                                std::ref(m_PhaseHistory));
}

PerLine LinePredictor::Advance(const LongSpectrum& spectrum, History& amplitudes, History& phases) {
  const PerLine power = spectrum.Power();
  const PerLine phase = FastAtan2(spectrum.Im, spectrum.Re);
  PerLine phaseError;
  for (int k = 0; k < LineCount; ++k) {
    // Needs no wrapping, as the cosine ignores whole turns. The range of the phases keeps the sum
    // within 4 pi either way.
    phaseError[k] = phase[k] - 2 * phases.Last[k] + phases.BeforeLast[k];
  }
  const PerLine agreement = FastCos(phaseError);

  PerLine amplitude, unpredictability;
  for (int k = 0; k < LineCount; ++k) {
    amplitude[k] = std::sqrt(power[k]);
    const float predicted = 2 * amplitudes.Last[k] - amplitudes.BeforeLast[k];
    // The law of cosines. For a perfect prediction, rounding can take it below zero.
    const float miss = Square(predicted) - 2 * amplitude[k] * predicted * agreement[k] + power[k];
    const float largestMiss = std::abs(predicted) + amplitude[k] + AlmostZero;
    unpredictability[k] = std::sqrt(miss > 0 ? miss : 0.0f) / largestMiss;
  }
  amplitudes.Push(amplitude);
  phases.Push(phase);
  return unpredictability;
}

}  // namespace tonvert::MPC_ENCODER
