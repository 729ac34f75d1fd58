#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <utility>

#include "core/bytes.h"

namespace tonvert {

// A byte buffer that is reused from chunk to chunk: it grows as needed, never shrinks, and does not
// clear what it hands out. Its start is aligned for any sample type.
//
// Growing invalidates earlier views. It throws std::bad_alloc, and leaves the contents as they
// were, when memory runs out or the size would pass MaxSize.
class GrowBuffer {
 public:
  // What a chunk can hold: array bounds are signed 32-bit numbers.
  static constexpr size_t MaxSize = std::numeric_limits<int32_t>::max();

  GrowBuffer() = default;
  GrowBuffer(GrowBuffer&& other) noexcept { Swap(other); }
  GrowBuffer& operator=(GrowBuffer&& other) noexcept {
    Swap(other);
    return *this;
  }

  size_t Size() const { return m_Size; }
  bool Empty() const { return m_Size == 0; }
  ByteView View() const { return {m_Data.get(), m_Size}; }
  uint8_t* Data() { return m_Data.get(); }

  // Adds `count` values for the caller to fill. The present size must be a multiple of alignof(T).
  template <class T = uint8_t>
  std::span<T> Extend(uint64_t count) {
    if (count > (m_Capacity - m_Size) / sizeof(T)) Grow(count, sizeof(T));
    const std::span added(reinterpret_cast<T*>(m_Data.get() + m_Size), static_cast<size_t>(count));
    m_Size += added.size_bytes();
    return added;
  }

  // `bytes` must not lie in this buffer.
  void Append(ByteView bytes);

  // Gives back the last `count` bytes, such as the part of an Extend that was not filled.
  void DropBack(size_t count) { m_Size -= count; }
  void DropFront(size_t count);
  void Clear() { m_Size = 0; }

 private:
  void Grow(uint64_t count, size_t valueSize);
  void Swap(GrowBuffer& other) noexcept {
    std::swap(m_Data, other.m_Data);
    std::swap(m_Size, other.m_Size);
    std::swap(m_Capacity, other.m_Capacity);
  }

  std::unique_ptr<uint8_t[]> m_Data;
  size_t m_Size = 0;
  size_t m_Capacity = 0;
};

}  // namespace tonvert
