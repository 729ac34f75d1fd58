// What the blocks before this one mean for its thresholds. Each object follows one channel, and
// each call advances it by one block.
#pragma once

#include "musepack/encoder/absolute_threshold.h"

namespace tonvert::MPC_ENCODER {

// The ear grows less sensitive while it listens to something loud.
class LoudnessTracker {
 public:
  explicit LoudnessTracker(float athAdaptation);

  // The factor for the absolute threshold, from 1 up.
  float AthAdaptationFactor(const PerPartition& energy);

 private:
  float m_AthAdaptation;
  float m_Smoothing;
  PerPartition m_LoudnessWeight;
  float m_Loudness = 0;
};

// Masking fades after the masker has gone, and more slowly after a long masker than a short one.
class TemporalMasking {
 public:
  explicit TemporalMasking(const AbsoluteThreshold& ath);

  // Raises the thresholds to what is left of earlier ones, and to the absolute threshold.
  void Apply(const AbsoluteThreshold& ath, PerPartition& threshold);

 private:
  float m_FastSmoothing;
  float m_SlowSmoothing;
  PerPartition m_Fast{};
  PerPartition m_Slow{};
  PerPartition m_Exponent{};
  PerPartition m_Previous;
};

// Keeps thresholds from rising so fast that noise is heard ahead of its masker.
class PreEchoLimit {
 public:
  explicit PreEchoLimit(const AbsoluteThreshold& ath) : m_Previous(ath.PartitionAth) {}

  void Apply(PerPartition& threshold);

 private:
  PerPartition m_Previous;  // before limiting
};

}  // namespace tonvert::MPC_ENCODER
