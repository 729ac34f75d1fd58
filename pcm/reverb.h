#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "pcm/biquad.h"
#include "pcm/delay_line.h"

namespace tonvert::PCM_CODEC {

// Reverberation for one channel: a feedback comb, a low-pass and two all-passes, mixed with the
// dry signal. All lines have the same length, and until they are full the signal passes dry.
class CReverb {
 public:
  // Starts from silence. The preset is limited to 1 to 4.
  void Init(int32_t preset, int32_t sampleRate);

  // Works in place.
  void Process(std::span<double> values);

 private:
  void Start(double firstValue);

  size_t m_Preset = 0;
  int32_t m_SampleRate = 1;
  bool m_Started = false;
  size_t m_DryLeft = 0;
  DelayLine<double> m_Comb;
  Biquad m_LowPass;
  std::array<DelayLine<double>, 2> m_AllPasses;
};

}  // namespace tonvert::PCM_CODEC
