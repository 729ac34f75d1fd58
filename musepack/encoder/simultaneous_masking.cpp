/*
 * Derives the masking threshold of each partition from the power and the unpredictability of the
 * lines. Both are summed over partitions and spread to neighbours with the same matrix, and their
 * quotient then says how noisy the maskers are. That selects the ratio of threshold to energy,
 * between a tone's and a noise's. The constructor works out everything that depends on the
 * profile, so computing thresholds keeps no state between blocks.
 */
#include "musepack/encoder/simultaneous_masking.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "musepack/encoder/float_math.h"

namespace tonvert::MPC_ENCODER {
namespace {

constexpr int AmplitudePartitionStart = 23;
constexpr int AmplitudePartitionEnd = 52;

// The unpredictability up to which a masker is a pure tone, and that from which it is pure noise.
constexpr float TonalityLow = 2530.25537109375 / SampleRate * HopScale;
constexpr float TonalityHigh = 25891.162109375 / SampleRate * HopScale;

// For the lowest lines, in dB for each unit of the boost.
constexpr std::array<uint8_t, 11> LowFreqSnrBoost = {120, 100, 80, 60, 50, 40, 30, 20, 15, 10, 5};

// Only differences of this are used. It is 0 at 0 Hz and about 8.4 at 1000 Hz.
double Bark(double hertz) {
  return 9.97074 * std::asinh(0.0011268 * hertz) - 6.25817 * std::asinh(0.000197193 * hertz);
}

// In dB.
double SpreadingLoss(int masker, int masked) {
  // Positive where the masked partition lies above the masker. Downwards the loss is a steep 32 dB
  // for each Bark.
  const double distance = Bark(PartitionCentre(masked)) - Bark(PartitionCentre(masker));
  if (distance <= 0) return -32 * distance;
  // The lower limit keeps the division finite for a partition centred on 0 Hz.
  const double kHz = std::max(PartitionCentre(masker), LineSpacing / 2) / 1000;
  // Below zero only for distances from 0.5 to 2.5, and lowest, at -1, for 1.5. A masker at 1 kHz
  // thus loses 22.23 * 1.5 - 8, or about 25.3 dB, at that distance.
  const double bulge = std::min(0.0, Square(distance - 0.5) - 2 * (distance - 0.5));
  return (0.23 / kHz + 22) * distance + 8 * bulge;
}

// How much of each partition reaches `masked`. The shares add up to 1.
PerPartition SpreadingShares(int masked) {
  PerPartition shares;
  for (int p = 0; p < PartitionCount; ++p) shares[p] = FromDecibels(-SpreadingLoss(p, masked));
  const float sum = std::accumulate(shares.begin(), shares.end(), 0.0f);
  for (float& share : shares) share /= sum;
  return shares;
}

// The signal-to-noise ratio, in dB, that a partition keeps however noisy it is: that of a tone at
// low frequencies, where the spectrum is too coarse to tell.
double MinimumSnr(const QualityProfile& profile, int partition) {
  const double tone = profile.ToneMaskingNoise;
  const double noise = profile.NoiseMaskingTone;
  const int line = (PartitionStart[partition] + PartitionStart[partition + 1]) / 2;
  if (line < std::ssize(LowFreqSnrBoost)) {
    const double boost = profile.MinSmrMode >= 2 ? std::min(noise * 0.0125, 0.1) : 0;
    return tone + LowFreqSnrBoost[line] * boost;
  }
  const double noiseShare = line <= 18   ? 0
                            : line <= 22 ? 0.25
                            : line <= 24 ? 0.5
                            : line <= 26 ? 0.75
                                         : 1;
  return std::lerp(tone, noise, noiseShare);
}

}  // namespace

// Only the lines of the middle partitions get an amplitude; the others stay unset and must not be
// summed. Over four lines, powers of 1 each give 4 * 4 / 4 = 4, as adding powers would, but a
// single line of power 4 gives only 2 * 2 / 4 = 1.
PerPartition PartitionEnergies(const PerLine& power) {
  PerLine amplitude;
  const int end = PartitionStart[AmplitudePartitionEnd];
  for (int k = PartitionStart[AmplitudePartitionStart]; k < end; ++k) {
    amplitude[k] = std::sqrt(power[k]);
  }
  PerPartition energy;
  for (int p = 0; p < PartitionCount; ++p) {
    const bool byAmplitude = p >= AmplitudePartitionStart && p < AmplitudePartitionEnd;
    energy[p] = byAmplitude ? Square(PartitionSum(amplitude, p)) * PartitionWidthInverse[p]
                            : PartitionSum(power, p);
  }
  return energy;
}

PerPartition WeightedUnpredictability(const PerLine& unpredictability, const PerLine& power) {
  PerLine weighted;
  for (int k = 0; k < LineCount; ++k) weighted[k] = unpredictability[k] * power[k];
  PerPartition sums;
  for (int p = 0; p < PartitionCount; ++p) sums[p] = PartitionSum(weighted, p);
  return sums;
}

// Slope and scale define the power law that meets both factors at the two tonality limits. Members
// are initialised in the order of their declaration, which must keep the factors ahead of the
// slope and the slope ahead of the scale.
SimultaneousMasking::SimultaneousMasking(const QualityProfile& profile)
    : m_TmnFactor(FromDecibels(-profile.ToneMaskingNoise)),
      m_NmtFactor(FromDecibels(-profile.NoiseMaskingTone)),
      m_TonalitySlope(std::log(m_TmnFactor / m_NmtFactor) / std::log(TonalityLow / TonalityHigh)),
      m_TonalityScale(m_TmnFactor / std::pow(TonalityLow, m_TonalitySlope)) {
  for (int masked = 0; masked < PartitionCount; ++masked) {
    m_MaxMaskRatio[masked] = FromDecibels(-MinimumSnr(profile, masked));
    const PerPartition shares = SpreadingShares(masked);
    for (int i = 0; i < Maskers; ++i) {
      // Entry 7 is the partition itself, 0 is seven below and 12 is five above. Entries beyond
      // either end stay zero.
      const int masker = masked - MaskersBelow + i;
      if (masker >= 0 && masker < PartitionCount) m_SpreadingMatrix[i][masked] = shares[masker];
    }
  }
}

PerPartition SimultaneousMasking::PartitionThresholds(
    const PerPartition& energy, const PerPartition& weightedUnpredictability) const {
  const PerPartition spreadEnergy = SpreadPartitions(energy);
  const PerPartition spreadWeights = SpreadPartitions(weightedUnpredictability);
  PerPartition threshold{};
  for (int p = 0; p < PartitionCount; ++p) {
    // Without energy the quotient below would be 0 / 0; the threshold stays 0.
    if (spreadEnergy[p] == 0) continue;
    const float ratio = std::min(MaskRatio(spreadWeights[p] / spreadEnergy[p]), m_MaxMaskRatio[p]);
    threshold[p] = spreadEnergy[p] * ratio * PartitionWidthInverse[p];
  }
  return threshold;
}

PerPartition SimultaneousMasking::SpreadPartitions(const PerPartition& values) const {
  // Seven zeros below and five above let the inner loop run past both ends without a check.
  std::array<float, PartitionCount + Maskers - 1> padded{};
  std::ranges::copy(values, padded.begin() + MaskersBelow);
  PerPartition spread;
  for (int p = 0; p < PartitionCount; ++p) {
    float sum = 0;
    for (int i = 0; i < Maskers; ++i) sum += m_SpreadingMatrix[i][p] * padded[p + i];
    spread[p] = sum;
  }
  return spread;
}

float SimultaneousMasking::MaskRatio(float unpredictability) const {
  if (unpredictability <= TonalityLow) return m_TmnFactor;
  if (unpredictability >= TonalityHigh) return m_NmtFactor;
  // Interpolates on logarithmic scales: halfway between the limits, factors of 0.01 and 0.25 give
  // 0.05.
  return m_TonalityScale * std::pow(unpredictability, m_TonalitySlope);
}

}  // namespace tonvert::MPC_ENCODER
