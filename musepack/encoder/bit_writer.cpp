/*
 * Moves finished words and leftover bits from one writer to another or to the output, keeping
 * their order.
 */
#include "musepack/encoder/bit_writer.h"

namespace tonvert::MPC_ENCODER {

void BitWriter::Take(BitWriter& other) {
  for (const uint32_t word : other.m_Words) PutBits(MPC::WordBits, word);
  // Bits already sent may remain above the pending ones, and PutBits would mix them into the word.
  PutBits(other.m_PendingBits,
          static_cast<uint32_t>(other.m_Pending) & ((1u << other.m_PendingBits) - 1));
  other.m_Words.clear();
  other.m_PendingBits = 0;
}

void BitWriter::HandOut(GrowBuffer& output) {
  output.Append(AsBytes(std::span(m_Words)));
  m_Words.clear();
}

void BitWriter::Flush(GrowBuffer& output) {
  if (m_PendingBits > 0) PutBits(MPC::WordBits - m_PendingBits, 0);
  HandOut(output);
}

}  // namespace tonvert::MPC_ENCODER
