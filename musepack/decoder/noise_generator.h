#pragma once

#include <cstdint>

namespace tonvert::MPC_DECODER {

// The samples of a noise band, from two shift registers that run in opposite directions.
class NoiseGenerator {
 public:
  // -510 to 510: the sum of four random bytes, and so close to normally distributed.
  int32_t Next() {
    m_Falling = m_Falling >> 1 | Parity(m_Falling & 0xF5) << 31;
    m_Rising = m_Rising << 1 | Parity(m_Rising >> 25 & 0x63);
    const uint32_t bytes = m_Falling ^ m_Rising;
    const uint32_t pairs = (bytes & 0x00FF00FF) + (bytes >> 8 & 0x00FF00FF);
    return static_cast<int32_t>((pairs & 0xFFFF) + (pairs >> 16)) - 510;
  }

 private:
  static uint32_t Parity(uint32_t bits) { return __builtin_parity(bits); }

  uint32_t m_Falling = 1;
  uint32_t m_Rising = 1;
};

}  // namespace tonvert::MPC_DECODER
