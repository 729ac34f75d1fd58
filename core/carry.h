#pragma once

#include <concepts>

#include "core/bytes.h"
#include "core/grow_buffer.h"

namespace tonvert {

// The bytes that a stage left unconsumed, carried over to the front of its next input.
class Carry {
 public:
  // Offers the carried bytes followed by `input` to `stage`, which returns how many it consumed.
  // Keeps the rest, and returns the stage's result. With nothing carried, `input` is not copied.
  template <std::invocable<ByteView> Stage>
  size_t Feed(ByteView input, Stage stage) {
    if (m_Bytes.Empty()) {
      const size_t consumed = stage(input);
      m_Bytes.Append(input.subspan(consumed));
      return consumed;
    }
    m_Bytes.Append(input);
    const size_t consumed = stage(m_Bytes.View());
    m_Bytes.DropFront(consumed);
    return consumed;
  }

  void Append(ByteView bytes) { m_Bytes.Append(bytes); }
  ByteView View() const { return m_Bytes.View(); }
  void Clear() { m_Bytes.Clear(); }

  // Appends zeros up to a multiple of `blockSize` bytes.
  void PadToMultipleOf(size_t blockSize) {
    const size_t missing = (blockSize - m_Bytes.Size() % blockSize) % blockSize;
    for (uint8_t& byte : m_Bytes.Extend(missing)) byte = 0;
  }

 private:
  GrowBuffer m_Bytes;
};

}  // namespace tonvert
