#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "musepack/encoder/float_math.h"
#include "musepack/encoder/real_fft.h"

namespace tonvert::MPC_ENCODER {

// A squared sine, scaled so that windows of every length give noise the same power in a line.
template <int Length>
const std::array<float, Length>& FftWindow() {
  static const auto window = [] {
    std::array<float, Length> values;
    for (int i = 0; i < Length; ++i) {
      const double sine = std::sin(std::numbers::pi * (i + 0.5) / Length);
      values[i] = static_cast<float>(0.25 / std::sqrt(Length) * Square(sine));
    }
    return values;
  }();
  return window;
}

// The spectrum of the first `Length` samples under their window, in the middle of `Size` values.
template <int Size, int Length = Size>
Spectrum<Size> WindowedSpectrum(std::span<const float> samples) {
  constexpr int Margin = (Size - Length) / 2;
  const std::array<float, Length>& window = FftWindow<Length>();
  std::array<float, Size> windowed;
  std::fill_n(windowed.begin(), Margin, 0.0f);
  for (int i = 0; i < Length; ++i) windowed[Margin + i] = samples[i] * window[i];
  std::fill_n(windowed.rbegin(), Margin, 0.0f);
  return RealFft<Size>(windowed);
}

}  // namespace tonvert::MPC_ENCODER
