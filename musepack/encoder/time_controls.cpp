#include "musepack/encoder/time_controls.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "musepack/encoder/float_math.h"

namespace tonvert::MPC_ENCODER {
namespace {

constexpr float AthRisePerLoudness = 5.023771976198077e-8f;
constexpr float MaxThresholdRise = 10;

// The rate for Smooth at which an average keeps `retained` of itself over the nominal hop.
float SmoothingRate(double retained) {
  return static_cast<float>(1 - std::pow(retained, HopScale));
}

float LoudnessWeight(int partition) {
  const double hertz = PartitionCentre(partition) + 1.5 * LineSpacing;
  return FromDecibels(3 - 10 * Square(std::log10(hertz) - 3.5) - hertz / 3000);
}

}  // namespace

LoudnessTracker::LoudnessTracker(float athAdaptation)
    : m_AthAdaptation(athAdaptation), m_Smoothing(SmoothingRate(0.98)) {
  for (int p = 0; p < PartitionCount; ++p) m_LoudnessWeight[p] = LoudnessWeight(p);
}

float LoudnessTracker::AthAdaptationFactor(const PerPartition& energy) {
  const float loudness =
      std::inner_product(energy.begin(), energy.end(), m_LoudnessWeight.begin(), 0.0f);
  m_Loudness = Smooth(m_Loudness, loudness, m_Smoothing);
  return 1 + m_Loudness * m_AthAdaptation * AthRisePerLoudness;
}

TemporalMasking::TemporalMasking(const AbsoluteThreshold& ath)
    : m_FastSmoothing(SmoothingRate(0.5)),
      m_SlowSmoothing(SmoothingRate(0.85)),
      m_Previous(ath.PartitionAth) {}

void TemporalMasking::Apply(const AbsoluteThreshold& ath, PerPartition& threshold) {
  for (int p = 0; p < PartitionCount; ++p) {
    // All of these are multiples of the absolute threshold.
    const float present = threshold[p] * ath.InvPartitionAth[p];
    const float previous = m_Previous[p] * ath.InvPartitionAth[p];
    const float faded = previous > 1 ? std::pow(previous, m_Exponent[p]) : 1.0f;
    m_Fast[p] = Smooth(m_Fast[p], present, m_FastSmoothing);
    m_Slow[p] = Smooth(m_Slow[p], present, m_SlowSmoothing);
    if (present > faded) m_Exponent[p] = 0.2f + 0.6f * std::min(m_Slow[p] / m_Fast[p], 1.0f);
    m_Previous[p] = ath.PartitionAth[p] * std::max(present, faded);
  }
  threshold = m_Previous;
}

void PreEchoLimit::Apply(PerPartition& threshold) {
  const PerPartition previous = std::exchange(m_Previous, threshold);
  for (int p = 0; p < PartitionCount; ++p) {
    threshold[p] = std::min(threshold[p], MaxThresholdRise * previous[p]);
  }
}

}  // namespace tonvert::MPC_ENCODER
