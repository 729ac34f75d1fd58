#pragma once

#include <array>
#include <span>

#include "pcm/equiripple.h"
#include "pcm/stage.h"

namespace tonvert::PCM_CODEC {

// A linear-phase FIR low-pass over all channels of 16-bit PCM.
class CFilter {
 public:
  static constexpr size_t TapCount = 50;

  struct Design {
    std::array<double, TapCount> Taps{};
    DesignResult Result{};
  };

  // The stop band starts a tenth above the pass band, or nearer where there is no room for that.
  // `stopWeight` is how many times lower its ripple is than the pass band's. Frequencies are in Hz.
  static Design DesignLowPass(double passEdge, double sampleRate, double stopWeight);

  // The taps must be symmetric.
  void SetTaps(const std::array<double, TapCount>& taps);

  // Starts from silence.
  void Prepare(int channels);

  // Filters interleaved sample frames into as many values, going on from the previous block.
  void Process(std::span<const int16_t> input, float* output);

 private:
  std::array<float, TapCount / 2> m_HalfTaps{};
  size_t m_Channels = 1;
  std::array<float, (TapCount - 1 + TileFrames) * MaxChannels> m_Window{};  // history, then a tile
};

}  // namespace tonvert::PCM_CODEC
