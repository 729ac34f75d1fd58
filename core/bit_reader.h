#pragma once

#include <algorithm>
#include <array>

#include "core/bytes.h"

namespace tonvert {

// Reads bit fields, most significant bit first. Bits beyond the end read as 0, so a caller checks
// Overrun once, after a run of fields.
class MsbBitReader {
 public:
  explicit MsbBitReader(ByteView bytes, size_t position = 0)
      : m_Bytes(bytes), m_Position(position) {}

  // `count` is 1 to 32.
  uint32_t Peek(int count) const { return static_cast<uint32_t>(Window() >> (64 - count)); }

  uint32_t Read(int count) {
    const uint32_t value = Peek(count);
    Skip(count);
    return value;
  }

  bool ReadFlag() { return Read(1) != 0; }
  void Skip(size_t count) { m_Position += count; }

  // In bits from the start.
  size_t Position() const { return m_Position; }

  // The bytes that hold all the bits passed so far.
  size_t BytesPassed() const { return (m_Position + 7) / 8; }
  bool Overrun() const { return BytesPassed() > m_Bytes.size(); }

 private:
  // At least the next 57 bits, at the top.
  uint64_t Window() const {
    const ByteView rest = m_Bytes.subspan(std::min(m_Position / 8, m_Bytes.size()));
    if (rest.size() >= sizeof(uint64_t)) return LoadBe<uint64_t>(rest.data()) << m_Position % 8;
    std::array<uint8_t, sizeof(uint64_t)> padded{};
    std::ranges::copy(rest, padded.begin());
    return LoadBe<uint64_t>(padded.data()) << m_Position % 8;
  }

  ByteView m_Bytes;
  size_t m_Position;
};

}  // namespace tonvert
