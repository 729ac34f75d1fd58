#pragma once

#include "pcm/stage.h"

namespace tonvert::PCM_CODEC {

// Changes the sample rate by linear interpolation, at 0.999 of the level. A block yields every
// sample frame that falls up to its last one, and the end of the stream those that fall in the
// last frame's own time. Time is counted in integers, so it never drifts, and the result does not
// depend on where the blocks are cut.
class LinearResampler {
 public:
  // Goes on from the last block, unless the channel count or the depth changes.
  void Prepare(const PcmFormat& input, int32_t outRate);

  // The next block starts exactly on its first sample frame.
  void Restart() { m_Started = false; }

  // Appends to `output`, and returns what it appended.
  std::span<uint8_t> Process(ByteView input, GrowBuffer& output);

  // Appends the sample frames due before the time of the next input frame, at the level of the
  // last one. Process may follow, and goes on from there.
  std::span<uint8_t> Finish(GrowBuffer& output);

 private:
  int64_t CountDue(size_t intervals) const;
  void Interpolate(const uint8_t* frames, int64_t due, uint8_t* output) const;
  uint8_t* InterpolateLinear(const uint8_t* frames, size_t intervals, uint8_t* output);

  PcmFormat m_Input = CdFormat;
  int32_t m_OutRate = CdFormat.SampleRate;
  bool m_Started = false;

  // From the last input frame to the next output frame, in ticks: an input frame lasts as many as
  // the output rate, and an output frame as many as the input rate.
  int64_t m_Phase = 0;

  // The last frame of the previous block, with room for the first of the next.
  std::array<uint8_t, 2 * MaxChannels * sizeof(int32_t)> m_Seam{};
};

}  // namespace tonvert::PCM_CODEC
