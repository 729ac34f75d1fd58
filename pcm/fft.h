#pragma once

#include <span>
#include <vector>

#include "core/grow_buffer.h"

namespace tonvert::PCM_CODEC {

// The low-pass of the LFE channel. It cuts one channel into windowed frames that overlap by half,
// and takes 50 dB off every bin above the cutoff. The output is aligned with the input, but comes
// up to a frame later.
class CFFT {
 public:
  static constexpr size_t Hop = 2048;
  static constexpr size_t FrameLength = 2 * Hop;

  // In Hz. Acts from the next frame.
  void SetCutoff(float cutoff) { m_Cutoff = cutoff; }

  // Starts a new stream, and drops what is held.
  void Prepare(float nyquist);

  // Appends the doubles that are ready: a multiple of Hop.
  void Process(std::span<const double> input, GrowBuffer& output);

  // Appends the rest, and starts a new stream.
  void Flush(GrowBuffer& output);

  // How many input values have yet to come out.
  size_t Held() const { return m_Held; }

 private:
  void Start();
  void FilterFrame(GrowBuffer& output);
  void ApplyGains();

  float m_Cutoff = 200;
  float m_Nyquist = 22050;
  size_t m_Held = 0;
  bool m_BeforeStart = true;  // the next frame's first half lies before the stream
  std::vector<double> m_Pending;
  std::vector<double> m_Frame;
  std::vector<double> m_Overlap;
};

}  // namespace tonvert::PCM_CODEC
