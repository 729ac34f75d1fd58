/*
 * Adjusts thresholds by what came before: a running loudness lifts the absolute threshold, earlier
 * thresholds fade out instead of vanishing, and sudden rises are held back. The state lives in the
 * objects, so a block that is skipped or passed twice changes the results of later ones.
 */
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
  // With a HopScale of 0.5, retaining 0.5 gives a rate of 0.293, and two such steps together keep
  // one half.
  return static_cast<float>(1 - std::pow(retained, HopScale));
}

float LoudnessWeight(int partition) {
  // The offset keeps the logarithm finite for a centre of 0 Hz.
  const double hertz = PartitionCentre(partition) + 1.5 * LineSpacing;
  return FromDecibels(3 - 10 * Square(std::log10(hertz) - 3.5) - hertz / 3000);
}

}  // namespace

LoudnessTracker::LoudnessTracker(float athAdaptation)
    : m_AthAdaptation(athAdaptation), m_LoudnessSmoothing(SmoothingRate(0.98)) {
  for (int p = 0; p < PartitionCount; ++p) m_LoudnessWeight[p] = LoudnessWeight(p);
}

float LoudnessTracker::AthAdaptationFactor(const PerPartition& energy) {
  const float loudness =
      std::inner_product(energy.begin(), energy.end(), m_LoudnessWeight.begin(), 0.0f);
  m_Loudness = Smooth(m_Loudness, loudness, m_LoudnessSmoothing);
  return 1 + m_Loudness * m_AthAdaptation * AthRisePerLoudness;
}

TemporalMasking::TemporalMasking(const AbsoluteThreshold& ath)
    : m_TemporalFastSmoothing(SmoothingRate(0.5)),
      m_TemporalSlowSmoothing(SmoothingRate(0.85)),
      m_TemporalPrevious(ath.PartitionAth) {}

void TemporalMasking::ApplyTemporalMasking(const AbsoluteThreshold& ath, PerPartition& threshold) {
  for (int p = 0; p < PartitionCount; ++p) {
    // All of these are multiples of the absolute threshold.
    const float present = threshold[p] * ath.InvPartitionAth[p];
    const float previous = m_TemporalPrevious[p] * ath.InvPartitionAth[p];
    // In dB, the excess over the absolute threshold shrinks to this fraction at each block. With
    // an exponent of 0.8, 100 fades to 39.8 and then to 19.1.
    const float faded = previous > 1 ? std::pow(previous, m_TemporalExponent[p]) : 1.0f;
    m_TemporalFast[p] = Smooth(m_TemporalFast[p], present, m_TemporalFastSmoothing);
    m_TemporalSlow[p] = Smooth(m_TemporalSlow[p], present, m_TemporalSlowSmoothing);
    if (present > faded) {
      // Set only while a new masker prevails, and kept while it fades. After a sudden start the
      // slow average lags and the exponent is small; a long masker brings it to 0.8. As `faded` is
      // at least 1, the fast average is above zero here.
      m_TemporalExponent[p] = 0.2f + 0.6f * std::min(m_TemporalSlow[p] / m_TemporalFast[p], 1.0f);
    }
    m_TemporalPrevious[p] = ath.PartitionAth[p] * std::max(present, faded);
  }
  threshold = m_TemporalPrevious;
}

void PreEchoLimit::Apply(PerPartition& threshold) {
  // Keeping the unlimited threshold means that a jump is held back for one block only: 1, 1000,
  // 1000 becomes 1, 10, 1000.
  const PerPartition previous = std::exchange(m_PreEchoPrevious, threshold);
  for (int p = 0; p < PartitionCount; ++p) {
    threshold[p] = std::min(threshold[p], MaxThresholdRise * previous[p]);
  }
}

}  // namespace tonvert::MPC_ENCODER
