#pragma once

#include "musepack/encoder/partitions.h"
#include "musepack/encoder/quality_profile.h"

namespace tonvert::MPC_ENCODER {

// In the middle partitions amplitudes are added, so that a single strong line counts for less.
PerPartition PartitionEnergies(const PerLine& power);

PerPartition WeightedUnpredictability(const PerLine& unpredictability, const PerLine& power);

// What the partitions of one block hide in themselves and in their neighbours. Noise hides more
// than a tone of the same energy does.
class SimultaneousMasking {
 public:
  explicit SimultaneousMasking(const QualityProfile& profile);

  // The threshold for one line of each partition.
  PerPartition PartitionThresholds(const PerPartition& energy,
                                   const PerPartition& weightedUnpredictability) const;

 private:
  PerPartition SpreadPartitions(const PerPartition& values) const;
  float MaskRatio(float unpredictability) const;

  std::array<PerPartition, PartitionCount> m_SpreadingMatrix;  // by masker, then by masked
  PerPartition m_MaxMaskRatio;
  float m_TmnFactor;
  float m_NmtFactor;
  float m_TonalitySlope;
  float m_TonalityScale;
};

}  // namespace tonvert::MPC_ENCODER
