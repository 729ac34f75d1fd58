#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace tonvert::MPC_ENCODER {

template <class T>
constexpr T Square(T value) {
  return value * value;
}

// The power ratio of a level in dB.
inline float FromDecibels(double level) { return static_cast<float>(std::pow(10.0, 0.1 * level)); }

// The nearest integer, with ties to even, for magnitudes below 2^22. Unlike lrint it vectorises.
inline int32_t Round(float value) {
  constexpr float UnitsOnly = 3 << 22;  // a sum with this has no bits left for a fraction
  return std::bit_cast<int32_t>(value + UnitsOnly) - std::bit_cast<int32_t>(UnitsOnly);
}

// One step of a running average of values that are not negative. In silence it ends at zero and
// does not decay into the denormal numbers, which are slow.
inline float Smooth(float average, float value, float rate) {
  constexpr float Negligible = 1e-20f;
  const float next = average + (value - average) * rate;
  return next > Negligible ? next : 0.0f;
}

// Added to a divisor that may be zero.
inline constexpr float AlmostZero = 1e-30f;

}  // namespace tonvert::MPC_ENCODER
