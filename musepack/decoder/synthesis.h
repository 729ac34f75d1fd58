// The polyphase synthesis filter of ISO/IEC 11172-3, for both channels of a frame at once.
#pragma once

#include <array>
#include <cstdint>

#include "musepack/frame_format.h"
#include "musepack/polyphase_window.h"

namespace tonvert::MPC_DECODER {

// A row holds one quantity through the 36 time slots of a frame, left and right in turn. Every slot
// takes the same arithmetic, so the filter runs along rows and needs no shuffling of vectors.
inline constexpr int RowLength = MPC::BandSamples * MPC::ChannelCount;

// One row for each band, in the units of the output.
using SubbandSamples = MPC::PerBand<std::array<float, RowLength>>;

using FramePcm = std::array<int16_t, MPC::FrameSamples * MPC::ChannelCount>;

class SynthesisFilter {
 public:
  // Rounds halves up, and clips. Subband samples must stay below 2^24 in magnitude.
  void Synthesize(const SubbandSamples& samples, FramePcm& pcm);

  // The same samples, for processors that pass HasAvx2.
  void SynthesizeAccelerated(const SubbandSamples& samples, FramePcm& pcm);

 private:
  // Each output sample is a sum over this many slots, the present one included.
  static constexpr int WindowSlots = MPC::WindowTaps / MPC::BandCount;
  static constexpr int HistoryLength = WindowSlots * MPC::ChannelCount;

  static void Run(SynthesisFilter* filter, const SubbandSamples* samples, FramePcm* pcm);
  void ComputeNewV(const SubbandSamples& samples);
  void ApplyWindow(FramePcm& pcm) const;

  // The standard's 64 values V of a slot are 32 values and their mirror images. Each of the 32 has
  // a row here, which starts with the end of the previous frame's.
  std::array<std::array<float, HistoryLength + RowLength>, MPC::BandCount> m_VBuffer{};
};

}  // namespace tonvert::MPC_DECODER
