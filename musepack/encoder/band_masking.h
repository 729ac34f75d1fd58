// From the thresholds of the model's partitions to what the filterbank's bands may hold.
#pragma once

#include "musepack/encoder/absolute_threshold.h"

namespace tonvert::MPC_ENCODER {

// What the model knows of one signal in one block.
struct BlockAnalysis {
  PerLine Power;
  PerPartition Energy;
  PerPartition Threshold;  // for one line of the partition
  float AthFactor;
};

// The ratio of a band is its energy over the lowest threshold that its noise can reach.
Masking MaskingOfBlock(const BlockAnalysis& block, const AbsoluteThreshold& ath);

}  // namespace tonvert::MPC_ENCODER
