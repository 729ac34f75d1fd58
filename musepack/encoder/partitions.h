// The model's spectrum, and its partitions of about a third of a critical band each.
#pragma once

#include <array>

#include "musepack/encoder/frame_data.h"
#include "musepack/encoder/real_fft.h"

namespace tonvert::MPC_ENCODER {

inline constexpr int LineCount = BandCount * BandLines;
inline constexpr int LongFftSize = 2 * LineCount;
inline constexpr double LineSpacing = SampleRate / LongFftSize;  // Hz
inline constexpr int PartitionCount = 57;

// The samples by which the model advances from one block to the next.
inline constexpr int BlockHop = FrameSamples / BlockCount;

// The model's rates of change are given for a hop of 576 samples, and scaled by this.
inline constexpr double HopScale = BlockHop / 576.0;

using LongSpectrum = Spectrum<LongFftSize>;
using PerLine = std::array<float, LineCount>;
using PerPartition = std::array<float, PartitionCount>;

// The first line of each partition, and the end of the last.
inline constexpr std::array<int, PartitionCount + 1> PartitionStart = {
    0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  13,  15,  17,
    19,  21,  23,  25,  27,  29,  31,  33,  35,  38,  41,  44,  47,  50,  54,
    58,  62,  67,  72,  78,  84,  91,  98,  106, 115, 124, 134, 145, 157, 170,
    184, 199, 216, 234, 254, 276, 301, 329, 360, 396, 437, 485, 512};

inline constexpr PerPartition PartitionWidthInverse = [] {
  PerPartition inverse{};
  for (int p = 0; p < PartitionCount; ++p) {
    inverse[p] = 1.0f / static_cast<float>(PartitionStart[p + 1] - PartitionStart[p]);
  }
  return inverse;
}();

// The frequency of a partition's middle, in Hz.
constexpr double PartitionCentre(int partition) {
  return (PartitionStart[partition] + PartitionStart[partition + 1] - 1) * LineSpacing / 2;
}

inline float PartitionSum(const PerLine& values, int partition) {
  float sum = 0;
  for (int k = PartitionStart[partition]; k < PartitionStart[partition + 1]; ++k) sum += values[k];
  return sum;
}

}  // namespace tonvert::MPC_ENCODER
