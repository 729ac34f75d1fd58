#pragma once

#include <span>

#include "musepack/encoder/absolute_threshold.h"

namespace tonvert::MPC_ENCODER {

// Finds attacks in one channel with three short spectra for each block. The long spectrum smears an
// attack over its window, and would allow noise in the quiet before it.
class TransientDetector {
 public:
  TransientDetector(const AbsoluteThreshold& ath, float transientThreshold);

  // Takes the long window of the next block, and caps the thresholds of the partitions that have an
  // attack by what was there before it.
  void LimitTransients(std::span<const float, LongFftSize> samples, PerPartition& threshold);

 private:
  static constexpr int GroupPartitions = 3;
  static constexpr int GroupCount = PartitionCount / GroupPartitions;
  using PerGroup = std::array<float, GroupCount>;

  // The cap for each group's thresholds; infinite where it has no attack.
  PerGroup DetectTransients(std::span<const float, LongFftSize> samples);
  static PerGroup GroupEnergies(std::span<const float> power);

  float m_TransientThreshold;
  PerGroup m_ShortEnergy;
  PerGroup m_ShortEnergyOld;
};

}  // namespace tonvert::MPC_ENCODER
