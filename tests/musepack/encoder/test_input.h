#pragma once

#include <algorithm>
#include <vector>

#include "musepack/encoder/frame_data.h"
#include "tests/support/signals.h"

namespace tonvert::test {

using StereoWindow = MPC_ENCODER::PerChannel<MPC_ENCODER::InputWindow>;

// The input windows of each whole frame of stereo samples.
inline std::vector<StereoWindow> InputWindows(SampleView samples) {
  Samples padded(2 * MPC_ENCODER::HistorySamples);
  padded.insert(padded.end(), samples.begin(), samples.end());
  std::vector<StereoWindow> windows(samples.size() / (2 * MPC::FrameSamples));
  for (size_t frame = 0; frame < windows.size(); ++frame) {
    for (size_t i = 0; i < 2 * MPC_ENCODER::InputWindowSamples; ++i) {
      windows[frame][i % 2][i / 2] = padded[2 * frame * MPC::FrameSamples + i];
    }
  }
  return windows;
}

// 24 frames with work for every stage: a low voice and a high one near the middle over soft noise,
// a burst on the left, and a sudden fall to the noise alone.
inline Samples Scene() {
  constexpr int Frames = 24 * MPC::FrameSamples;
  Samples samples = ToSamples(Noise(4 * Frames));
  for (int i = 0; i < Frames; ++i) {
    const int frame = i / MPC::FrameSamples;
    const int period = frame < 8 ? 200 : 40;
    const int voice = frame < 18 ? 8000 * (i % period) / period - 4000 : 0;
    const int leftDivisor = i >= 14000 && i < 14300 ? 2 : 300;
    samples[2 * i] = static_cast<int16_t>(samples[2 * i] / leftDivisor + voice);
    samples[2 * i + 1] = static_cast<int16_t>(samples[2 * i + 1] / 300 + voice * 3 / 4);
  }
  return samples;
}

}  // namespace tonvert::test
