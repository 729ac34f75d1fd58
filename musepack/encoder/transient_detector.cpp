/*
 * Compares the energies of short, overlapping spectra, in groups of three partitions, with those
 * just before them. Where a group jumps, its thresholds are capped by the quietest energy around
 * the attack. The last two sets of energies carry over from block to block, so blocks must come in
 * order, and an attack at the start of one is still seen.
 */
#include "musepack/encoder/transient_detector.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "musepack/encoder/windowed_spectrum.h"

namespace tonvert::MPC_ENCODER {
namespace {

constexpr int ShortFftSize = 256;
constexpr int ShortHop = ShortFftSize / 2;
constexpr int FirstShortWindow = 360;  // samples into the long window

// An attack is this many times the energy of the last short spectrum, or of the one before.
constexpr float AttackRatio = 100;
constexpr float SlowAttackRatio = 200;

// The first and the last line of the short spectrum that cover each group of three partitions.
constexpr std::array TransientGroupStart = {0,  1,  2,  3,  4,  5,  6,  8,  10, 12,
                                            15, 18, 23, 29, 36, 46, 59, 75, 99};
// Ends are inclusive, and some neighbours share a line: 18 belongs to both group 10 and group 11.
constexpr std::array TransientGroupEnd = {0,  1,  2,  3,  5,  6,  7,  9,  12, 14,
                                          18, 23, 29, 36, 46, 58, 75, 99, 127};

constexpr float TransientGroupWeight(int group) {
  return 1.0f / static_cast<float>(TransientGroupEnd[group] - TransientGroupStart[group] + 1);
}

Spectrum<ShortFftSize>::Lines ShortSpectrum(std::span<const float> samples) {
  return WindowedSpectrum<ShortFftSize>(samples).Power();
}

}  // namespace

TransientDetector::TransientDetector(const AbsoluteThreshold& ath, float transientThreshold)
    : m_TransientThreshold(transientThreshold) {
  for (int group = 0; group < GroupCount; ++group) {
    // Before the first block, the absolute threshold of each group's last partition stands in for
    // earlier energies.
    m_ShortEnergy[group] = ath.PartitionAth[(group + 1) * GroupPartitions - 1];
  }
  m_ShortEnergyOld = m_ShortEnergy;
}

void TransientDetector::LimitTransients(std::span<const float, LongFftSize> samples,
                                        PerPartition& threshold) {
  const PerGroup caps = DetectTransients(samples);
  for (int p = 0; p < PartitionCount; ++p) {
    // An infinite cap leaves the threshold as it is. PartitionCount must be a multiple of
    // GroupPartitions, or the last index would pass the end of `caps`.
    threshold[p] = std::min(threshold[p], caps[p / GroupPartitions]);
  }
}

TransientDetector::PerGroup TransientDetector::DetectTransients(
    std::span<const float, LongFftSize> samples) {
  std::array<bool, GroupCount> hasAttack{};
  // Starts from the last short spectrum of the block before, which may be the only one ahead of
  // the attack.
  PerGroup quietest = m_ShortEnergy;
  for (int start = 0; start < BlockHop; start += ShortHop) {
    const PerGroup energies =
        GroupEnergies(ShortSpectrum(samples.subspan(FirstShortWindow + start)));
    for (int group = 0; group < GroupCount; ++group) {
      const float energy = energies[group];
      const float attack =
          std::min(AttackRatio * m_ShortEnergy[group], SlowAttackRatio * m_ShortEnergyOld[group]);
      // The energy must also exceed the last one, or the decay of a sound would count. After 10
      // and 5000 the attack limit is min(500000, 2000) = 2000, yet an energy of 3000 is no attack.
      hasAttack[group] |= energy > std::max(attack, m_ShortEnergy[group]);
      quietest[group] = std::min(quietest[group], energy);
    }
    // The older energies must be saved before the newer ones are overwritten.
    m_ShortEnergyOld = m_ShortEnergy;
    m_ShortEnergy = energies;
  }
  PerGroup caps;
  caps.fill(std::numeric_limits<float>::infinity());
  for (int group = 0; group < GroupCount; ++group) {
    if (!hasAttack[group]) continue;
    caps[group] = quietest[group] * m_TransientThreshold * TransientGroupWeight(group);
  }
  return caps;
}

TransientDetector::PerGroup TransientDetector::GroupEnergies(std::span<const float> power) {
  PerGroup energies;
  for (int group = 0; group < GroupCount; ++group) {
    energies[group] = std::accumulate(power.begin() + TransientGroupStart[group],
                                      power.begin() + TransientGroupEnd[group] + 1, 0.0f);
  }
  return energies;
}

}  // namespace tonvert::MPC_ENCODER
