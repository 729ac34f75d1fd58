#pragma once

#include <cstdint>

namespace tonvert {

// a * b / divisor, rounded to the nearest, for values that are not negative. 0 without a divisor.
constexpr int64_t MulDivRounded(int64_t a, int64_t b, int64_t divisor) {
  return divisor > 0 ? (a * b + divisor / 2) / divisor : 0;
}

}  // namespace tonvert
