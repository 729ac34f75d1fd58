#pragma once

#include <cstdint>

namespace tonvert::MPC_ENCODER {

// What a quality means for each stage. Levels are in dB.
struct QualityProfile {
  float TransientThreshold;  // the threshold at an attack, as a multiple of the energy before it
  int32_t MinSmrMode;        // from 2 up, the lowest lines get a better signal-to-noise ratio
  int32_t AthCurve;          // which absolute threshold of hearing holds above 4.8 kHz
  float AthHighSlope;        // added to that threshold at 20 kHz
  float AthOffset;           // added to it everywhere
  float ToneMaskingNoise;    // how far noise must stay below a tone
  float NoiseMaskingTone;    // and below noise
  float MinSmr;
  float AthMax;
  float Bandwidth;  // Hz
  int32_t TemporalMasking;
  int32_t VoiceDetection;  // 2 also looks for high voices
  float AthAdaptation;     // how much loudness raises the absolute threshold
  int32_t MidSideMode;
  int32_t ScfCombinePenalty;  // what sharing a scale factor between blocks may cost
  int32_t NoiseShapingOrder;
  float NoiseSubstitution;  // band b may become noise while its ratio is below b times this

  // The highest band that is coded.
  int32_t MaxBand() const;
};

// The profile for a quality from 0 to 10; others are limited, and what is not a number counts as 0.
// Between whole qualities the levels are interpolated, and the modes are those of the lower one.
QualityProfile ProfileOfQuality(float quality);

// The number for the stream header, 5 to 15: the best whole quality, plus 5, that `profile` matches
// or beats in every respect.
int32_t ClassifyProfile(const QualityProfile& profile);

}  // namespace tonvert::MPC_ENCODER
