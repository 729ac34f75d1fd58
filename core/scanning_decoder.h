#pragma once

#include <algorithm>

#include "core/decoder.h"

namespace tonvert {

// A decoder for a stream that must be searched for its frames. It walks the input from one thing
// to the next: a frame, a tag, a run of junk.
class ScanningDecoder : public Decoder {
 public:
  size_t Decode(ByteView input, DecodedPcm& pcm) final { return Scan(input, false, pcm); }

  void DecodeLast(ByteView rest, DecodedPcm& pcm) override {
    Scan(rest, true, pcm);
    m_BytesToSkip = 0;
  }

 protected:
  static constexpr size_t NeedMoreInput = 0;

  // Deals with whatever stands at the front of `input`, which is not empty, and returns its size or
  // NeedMoreInput. The size may reach beyond `input`: those bytes are dropped as they arrive.
  // With `isLast` no more input follows, and NeedMoreInput gives up the rest.
  virtual size_t Step(ByteView input, bool isLast, DecodedPcm& pcm) = 0;

 private:
  size_t Scan(ByteView input, bool isLast, DecodedPcm& pcm) {
    size_t done = 0;
    while (done < input.size()) {
      if (m_BytesToSkip == 0) m_BytesToSkip = Step(input.subspan(done), isLast, pcm);
      if (m_BytesToSkip == NeedMoreInput) break;
      const size_t skipped = std::min(m_BytesToSkip, input.size() - done);
      m_BytesToSkip -= skipped;
      done += skipped;
    }
    return done;
  }

  size_t m_BytesToSkip = 0;
};

// The size of the junk at the front of `input`: its first byte, and all up to the next byte that
// is one of `Starts`.
template <uint8_t... Starts>
size_t JunkBefore(ByteView input) {
  const auto isStart = [](uint8_t byte) { return ((byte == Starts) || ...); };
  return static_cast<size_t>(std::find_if(input.begin() + 1, input.end(), isStart) - input.begin());
}

}  // namespace tonvert
