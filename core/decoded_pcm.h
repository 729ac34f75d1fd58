#pragma once

#include <optional>
#include <vector>

#include "core/grow_buffer.h"
#include "core/pcm_format.h"

namespace tonvert {

// What a decoder delivers: PCM in one reused buffer, as stretches of one format each. There is more
// than one stretch only where a stream changes its format on the way.
class DecodedPcm {
 public:
  struct Stretch {
    PcmFormat Format;
    ByteView Samples;
  };

  // The buffer to append whole sample frames of `format` to. Its end is aligned for their samples.
  GrowBuffer& BufferFor(const PcmFormat& format) {
    if (m_Marks.empty() || m_Marks.back().Format != format) StartStretch(format);
    return m_Buffer;
  }

  // Adds `frames` sample frames of a 16-bit `format` for the caller to fill.
  std::span<int16_t> Extend16(const PcmFormat& format, uint64_t frames) {
    return BufferFor(format).Extend<int16_t>(frames * format.Channels);
  }

  // For input that is PCM already: delivers it where it lies, as all that there is until Clear.
  void Lend(const Stretch& stretch) { m_Lent = stretch; }

  size_t StretchCount() const { return m_Lent ? 1 : m_Marks.size(); }
  Stretch GetStretch(size_t index) const;
  void Clear();

 private:
  struct Mark {
    PcmFormat Format;
    size_t PreviousEnd;
    size_t Begin;
  };

  void StartStretch(const PcmFormat& format);

  GrowBuffer m_Buffer;
  std::vector<Mark> m_Marks;
  std::optional<Stretch> m_Lent;
};

}  // namespace tonvert
