/*
 * Replaces a costly function by a table lookup and one multiplication per value: the constructor
 * samples the function into a centre and a slope for each piece, and the call operator evaluates
 * the piece nearest to each argument.
 */
#pragma once

#include <array>

#include "musepack/encoder/float_math.h"

namespace tonvert::MPC_ENCODER {

// A function from -Reach / 64 to Reach / 64, as one straight piece around each multiple of 1 / 64.
template <int Reach>
class ApproxTable {
 public:
  explicit ApproxTable(double (*function)(double)) {
    for (int i = -Reach; i <= Reach; ++i) {
      const double left = function((i - 0.5) / Steps), right = function((i + 0.5) / Steps);
      // The mean of the curve and its chord, which splits the error between the middle of the
      // piece and its ends.
      const double centre = function(i / double{Steps}) / 2 + (left + right) / 4;
      m_Centre[Reach + i] = static_cast<float>(centre);
      m_Slope[Reach + i] = static_cast<float>(right - left);
    }
  }

  // Every argument must lie within the table.
  template <size_t Count>
  std::array<float, Count> operator()(const std::array<float, Count>& arguments) const {
    std::array<float, Count> values;
    for (size_t i = 0; i < Count; ++i) {
      const float position = arguments[i] * Steps;
      // An argument of 0.3 gives position 19.2, so piece 19 and offset 0.2.
      const int piece = Round(position);
      const float offset = position - static_cast<float>(piece);
      values[i] = m_Centre[Reach + piece] + offset * m_Slope[Reach + piece];
    }
    return values;
  }

 private:
  static constexpr int Steps = 64;

  float m_Centre[2 * Reach + 1];
  float m_Slope[2 * Reach + 1];
};

}  // namespace tonvert::MPC_ENCODER
