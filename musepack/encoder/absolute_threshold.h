#pragma once

#include "musepack/encoder/partitions.h"
#include "musepack/encoder/quality_profile.h"

namespace tonvert::MPC_ENCODER {

// The absolute threshold of hearing (ATH): the power in one line that is not heard even in quiet.
struct AbsoluteThreshold {
  explicit AbsoluteThreshold(const QualityProfile& profile);

  PerLine LineAth;
  PerPartition PartitionAth;  // the lowest of the partition's lines
  PerPartition InvPartitionAth;
};

}  // namespace tonvert::MPC_ENCODER
