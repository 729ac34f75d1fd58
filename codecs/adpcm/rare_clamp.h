#pragma once

#include <cstdint>

namespace tonvert {

// std::clamp for a value that is nearly always in range. In ADPCM every sample waits for the one
// before it; a branch that is predicted adds nothing to that wait, as two conditional moves would.
template <int32_t Min, int32_t Max>
constexpr int32_t RareClamp(int32_t value) {
  static_assert(Min <= 0 && Max >= 0);
  const bool outside = static_cast<uint32_t>(value - Min) > static_cast<uint32_t>(Max - Min);
  if (__builtin_expect_with_probability(outside, true, 0.001)) return value < 0 ? Min : Max;
  return value;
}

constexpr int32_t RareClampTo16Bits(int32_t value) {
  return RareClamp<INT16_MIN, INT16_MAX>(value);
}

}  // namespace tonvert
