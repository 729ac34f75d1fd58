#pragma once

#include "musepack/encoder/bit_writer.h"
#include "musepack/encoder/frame_data.h"

namespace tonvert::MPC_ENCODER {

// Writes the frames of one stream of version 0xF7 whose header has the mid/side flag.
class FrameWriter {
 public:
  // No band takes as many bits as 36 samples of 16.
  static constexpr size_t MaxFrameWords = ChannelCount * FrameSamples * 16 / WordBits;

  // Appends the frame's length and its body.
  void WriteFrame(const CodedFrame& frame, BitWriter& stream);

 private:
  // What the decoder remembers of one band of one channel.
  struct ScaleFactorMemory {
    uint8_t LastIndex = 0;
    uint8_t FramesSinceWhole = 0;
  };

  void WriteBody(const CodedFrame& frame);
  void WriteScaleFactors(const ScaleFactorIndices& indices, ScaleFactorMemory& memory);

  BitWriter m_Body{MaxFrameWords};
  PerChannel<PerBand<ScaleFactorMemory>> m_Memory;
};

}  // namespace tonvert::MPC_ENCODER
