#include "musepack/encoder/transient_detector.h"

#include <algorithm>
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

struct LineRange {
  int First;
  int Last;
};

// The lines of the short spectrum that cover each group of three partitions.
constexpr std::array<LineRange, 19> TransientGroups = {{
    // clang-format off
    {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 5}, {5, 6}, {6, 7}, {8, 9}, {10, 12}, {12, 14}, {15, 18},
    {18, 23}, {23, 29}, {29, 36}, {36, 46}, {46, 58}, {59, 75}, {75, 99}, {99, 127},
    // clang-format on
}};

constexpr float TransientGroupWeight(int group) {
  return 1.0f / static_cast<float>(TransientGroups[group].Last - TransientGroups[group].First + 1);
}

}  // namespace

TransientDetector::TransientDetector(const AbsoluteThreshold& ath, float transientThreshold)
    : m_TransientThreshold(transientThreshold) {
  for (int group = 0; group < GroupCount; ++group) {
    m_ShortEnergy[group] = ath.PartitionAth[(group + 1) * GroupPartitions - 1];
  }
  m_ShortEnergyOld = m_ShortEnergy;
}

void TransientDetector::LimitTransients(std::span<const float, LongFftSize> samples,
                                        PerPartition& threshold) {
  std::array<bool, GroupCount> hasAttack{};
  PerGroup quietest = m_ShortEnergy;
  for (int start = 0; start < BlockHop; start += ShortHop) {
    const PerGroup energies = GroupEnergies(samples.subspan(FirstShortWindow + start));
    for (int group = 0; group < GroupCount; ++group) {
      const float energy = energies[group];
      const float attack =
          std::min(AttackRatio * m_ShortEnergy[group], SlowAttackRatio * m_ShortEnergyOld[group]);
      hasAttack[group] |= energy > std::max(attack, m_ShortEnergy[group]);
      quietest[group] = std::min(quietest[group], energy);
    }
    m_ShortEnergyOld = m_ShortEnergy;
    m_ShortEnergy = energies;
  }
  for (int p = 0; p < PartitionCount; ++p) {
    const int group = p / GroupPartitions;
    if (!hasAttack[group]) continue;
    const float cap = quietest[group] * m_TransientThreshold * TransientGroupWeight(group);
    threshold[p] = std::min(threshold[p], cap);
  }
}

TransientDetector::PerGroup TransientDetector::GroupEnergies(std::span<const float> samples) {
  const auto power = WindowedSpectrum<ShortFftSize>(samples).Power();
  PerGroup energies;
  for (int group = 0; group < GroupCount; ++group) {
    const auto [first, last] = TransientGroups[group];
    energies[group] = std::accumulate(power.begin() + first, power.begin() + last + 1, 0.0f);
  }
  return energies;
}

}  // namespace tonvert::MPC_ENCODER
