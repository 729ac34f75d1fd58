#pragma once

#include "musepack/encoder/band_masking.h"
#include "musepack/encoder/line_predictor.h"
#include "musepack/encoder/simultaneous_masking.h"
#include "musepack/encoder/time_controls.h"
#include "musepack/encoder/transient_detector.h"
#include "musepack/encoder/voice_detector.h"

namespace tonvert::MPC_ENCODER {

// Finds how much noise each band of a stream can take unheard, as left and right and as mid and
// side.
class PsychoacousticModel {
 public:
  explicit PsychoacousticModel(const QualityProfile& profile);

  // The masking of the next frame: for each band and line, the strictest of its three blocks.
  // Bands above the profile's bandwidth have a ratio of 0, which keeps every later stage off them.
  StereoMasking Analyze(const PerChannel<InputWindow>& input);

 private:
  struct Channel {
    Channel(const QualityProfile& profile, const AbsoluteThreshold& ath);

    HarmonicMarks Harmonics{};
    LinePredictor Predictor;
    LoudnessTracker Loudness;
    TemporalMasking Temporal;
    TransientDetector Transients;
    PreEchoLimit PreEcho;
  };

  StereoMasking AnalyzeBlock(const PerChannel<InputWindow>& input, int block);
  BlockAnalysis AnalyzeChannel(Channel& channel, std::span<const float, LongFftSize> samples,
                               const LongSpectrum& spectrum) const;

  QualityProfile m_Profile;
  AbsoluteThreshold m_Ath;
  SimultaneousMasking m_Simultaneous;
  VoiceDetector m_Voices;
  PerChannel<Channel> m_Channels;
};

}  // namespace tonvert::MPC_ENCODER
