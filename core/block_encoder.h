#pragma once

#include "core/encoder.h"

namespace tonvert {

// An encoder that turns every so many frames of 16-bit PCM into one block. It cuts the PCM; the
// derived class encodes one block at a time.
class BlockEncoder : public Encoder {
 public:
  PcmFormat InputFormat() const final { return m_Format; }
  size_t FrameLength() const final { return m_BlockFrames; }
  size_t Encode(ByteView pcm, GrowBuffer& output) final;

  // Adds a block of silence if the codec's delay still holds anything but silence.
  AfterFlush Flush(ByteView rest, GrowBuffer& output) final;

 protected:
  // A codec that looks ahead puts the last `delayFrames` of each block into the next one. Refuses
  // an invalid format, and blocks without frames.
  BlockEncoder(const PcmFormat& format, size_t blockFrames, size_t delayFrames = 0);

 private:
  virtual void EncodeBlock(std::span<const int16_t> samples, GrowBuffer& output) = 0;

  PcmFormat m_Format;
  size_t m_BlockFrames;
  size_t m_DelayFrames;
  bool m_DelayHoldsSound = false;
};

}  // namespace tonvert
