#pragma once

#include "core/decoder.h"
#include "core/encoder.h"
#include "core/format_error.h"

namespace tonvert {

// The adapter for audio that is WAVE PCM on the outside too.
class PcmPassthrough final : public Decoder, public Encoder {
 public:
  explicit PcmPassthrough(const PcmFormat& format) : m_Format(Validated(format).Normalized()) {}

  size_t Decode(ByteView input, DecodedPcm& pcm) override {
    const ByteView frames = input.first(input.size() - input.size() % m_Format.FrameBytes());
    if (IsAligned(frames)) {
      pcm.Lend({m_Format, frames});
    } else {
      pcm.BufferFor(m_Format).Append(frames);
    }
    return frames.size();
  }

  DecoderInfo Info() const override { return {.Name = "PCM", .Format = m_Format}; }

  PcmFormat InputFormat() const override { return m_Format; }

  size_t Encode(ByteView pcm, GrowBuffer& output) override {
    output.Append(pcm);
    return pcm.size();
  }

 private:
  // Where the audio starts depends on the length of the chunk's header.
  bool IsAligned(ByteView frames) const {
    const int alignment = m_Format.BitsPerSample == 24 ? 1 : m_Format.BitsPerSample / 8;
    return reinterpret_cast<uintptr_t>(frames.data()) % alignment == 0;
  }

  PcmFormat m_Format;
};

}  // namespace tonvert
