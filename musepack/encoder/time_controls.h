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
  float m_LoudnessSmoothing;
  PerPartition m_LoudnessWeight;
  float m_Loudness = 0;
};

// Masking fades after the masker has gone, and more slowly after a long masker than a short one.
class TemporalMasking {
 public:
  explicit TemporalMasking(const AbsoluteThreshold& ath);

  // Raises the thresholds to what is left of earlier ones, and to the absolute threshold.
  void ApplyTemporalMasking(const AbsoluteThreshold& ath, PerPartition& threshold);

 private:
  float m_TemporalFastSmoothing;
  float m_TemporalSlowSmoothing;
  PerPartition m_TemporalFast{};
  PerPartition m_TemporalSlow{};
  PerPartition m_TemporalExponent{};
  PerPartition m_TemporalPrevious;
};

// Keeps thresholds from rising so fast that noise is heard ahead of its masker.
class PreEchoLimit {
 public:
  explicit PreEchoLimit(const AbsoluteThreshold& ath) : m_PreEchoPrevious(ath.PartitionAth) {}

  void Apply(PerPartition& threshold);

 private:
  PerPartition m_PreEchoPrevious;  // before limiting
};

}  // namespace tonvert::MPC_ENCODER
