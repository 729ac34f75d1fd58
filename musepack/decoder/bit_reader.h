#pragma once

#include <bit>
#include <cstdint>

#include "core/bytes.h"
#include "musepack/frame_format.h"

namespace tonvert::MPC_DECODER {

// Reads bits from the whole words of a piece of stream. Bits beyond them read as 0.
class BitReader {
 public:
  static constexpr size_t WordBytes = MPC::WordBits / 8;

  // The bits in the whole words of `bytes`.
  static int64_t BitsIn(ByteView bytes) {
    return static_cast<int64_t>(bytes.size() / WordBytes) * MPC::WordBits;
  }

  // The bytes of the words that hold the first `bits` bits.
  static constexpr size_t BytesFor(int64_t bits) {
    return static_cast<size_t>((bits + MPC::WordBits - 1) / MPC::WordBits) * WordBytes;
  }

  // The offset of the word that holds the bit at `position`.
  static constexpr size_t WordOffsetOf(uint64_t position) {
    return static_cast<size_t>(position / MPC::WordBits) * WordBytes;
  }

  explicit BitReader(ByteView bytes, int64_t position = 0) : m_Bytes(bytes), m_Position(position) {}

  int64_t Position() const { return m_Position; }
  void Skip(int count) { m_Position += count; }

  // The next bits, from the top bit down. At least 32 of them are the stream's.
  uint64_t PeekBits() const {
    return std::rotl(TwoWordsAt(WordOffsetOf(m_Position)), MPC::WordBits)
           << (m_Position & (MPC::WordBits - 1));
  }

  // `count` is 1 to 32.
  uint32_t ReadBits(int count) {
    const auto value = static_cast<uint32_t>(PeekBits() >> (64 - count));
    Skip(count);
    return value;
  }

 private:
  uint64_t TwoWordsAt(size_t offset) const {
    if (offset + 2 * WordBytes <= m_Bytes.size()) [[likely]] {
      return LoadLe<uint64_t>(&m_Bytes[offset]);
    }
    return offset + WordBytes <= m_Bytes.size() ? LoadLe<uint32_t>(&m_Bytes[offset]) : 0;
  }

  ByteView m_Bytes;
  int64_t m_Position;
};

}  // namespace tonvert::MPC_DECODER
