#pragma once

#include <concepts>
#include <utility>

#include "core/bytes.h"
#include "core/grow_buffer.h"
#include "core/pcm_format.h"

namespace tonvert {

// The bytes that a stage left unconsumed, carried over to the front of its next input.
class Carry {
 public:
  // Offers the carried bytes followed by `input` to `stage`, which returns how many it consumed.
  // Keeps the rest, and returns the stage's result. With nothing carried, `input` is not copied.
  // What the stage was offered stays in place until the next change, so its output may point there.
  template <std::invocable<ByteView> Stage>
  size_t Feed(ByteView input, Stage stage) {
    if (View().empty()) {
      const size_t consumed = stage(input);
      Append(input.subspan(consumed));
      return consumed;
    }
    Append(input);
    m_Consumed = stage(View());
    return m_Consumed;
  }

  void Append(ByteView bytes) {
    m_Bytes.DropFront(std::exchange(m_Consumed, 0));
    m_Bytes.Append(bytes);
  }

  // Appends silence up to a multiple of `frames` sample frames.
  void PadToMultipleOf(size_t frames, const PcmFormat& format) {
    const size_t blockSize = frames * format.FrameBytes();
    const size_t missing = (blockSize - View().size() % blockSize) % blockSize;
    for (uint8_t& byte : m_Bytes.Extend(missing)) byte = format.BitsPerSample == 8 ? 0x80 : 0;
  }

  ByteView View() const { return m_Bytes.View().subspan(m_Consumed); }
  void Clear() { m_Consumed = m_Bytes.Size(); }

 private:
  GrowBuffer m_Bytes;
  size_t m_Consumed = 0;
};

}  // namespace tonvert
