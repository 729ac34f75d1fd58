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
  // Partition i reaches those from i - SpreadBelow up to, but not including, i + SpreadAbove.
  static constexpr int SpreadBelow = 5;
  static constexpr int SpreadAbove = 8;
  static constexpr int Maskers = SpreadBelow + SpreadAbove;
  static constexpr int MaskersBelow = SpreadAbove - 1;

  PerPartition SpreadPartitions(const PerPartition& values) const;
  float MaskRatio(float unpredictability) const;

  // By diagonals: [i][p] is the share of partition p - MaskersBelow + i that reaches partition p.
  std::array<PerPartition, Maskers> m_SpreadingMatrix{};
  PerPartition m_MaxMaskRatio;
  float m_TmnFactor;
  float m_NmtFactor;
  float m_TonalitySlope;
  float m_TonalityScale;
};

}  // namespace tonvert::MPC_ENCODER
