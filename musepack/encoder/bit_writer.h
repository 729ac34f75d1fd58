#pragma once

#include <cstdint>
#include <vector>

#include "core/grow_buffer.h"
#include "musepack/frame_format.h"

namespace tonvert::MPC_ENCODER {

// Packs fields into words, and holds the words until they are handed out.
class BitWriter {
 public:
  // Allocates nothing more while at most `words` are held.
  explicit BitWriter(size_t words) { m_Words.reserve(words); }

  // Appends up to 32 bits. `value` has no bits above them.
  void PutBits(int count, uint32_t value) {
    m_Pending = m_Pending << count | value;
    m_PendingBits += count;
    if (m_PendingBits < MPC::WordBits) return;
    m_PendingBits -= MPC::WordBits;
    m_Words.push_back(static_cast<uint32_t>(m_Pending >> m_PendingBits));
  }

  // Appends all that `other` holds, and empties it.
  void Take(BitWriter& other);

  size_t HeldWords() const { return m_Words.size(); }
  size_t HeldBits() const { return HeldWords() * MPC::WordBits + m_PendingBits; }

  // Moves the finished words to `output`.
  void HandOut(GrowBuffer& output);

  // Moves everything to `output`, the last word filled up with zeros.
  void Flush(GrowBuffer& output);

 private:
  std::vector<uint32_t> m_Words;
  uint64_t m_Pending = 0;  // only its lowest m_PendingBits count
  int m_PendingBits = 0;
};

}  // namespace tonvert::MPC_ENCODER
