#pragma once

#include <array>
#include <span>

namespace tonvert::MPC_ENCODER {

// Line k of the transform of `Size` real values a[j]: Re is the sum of a[j] cos(2 pi j k / Size),
// and Im the same with the positive sine. Line 0 has no sine; its Im is the Re of line Size / 2.
template <int Size>
struct Spectrum {
  using Lines = std::array<float, Size / 2>;

  Lines Re;
  Lines Im;

  Lines Power() const {
    Lines power;
    for (int k = 0; k < Size / 2; ++k) power[k] = Re[k] * Re[k] + Im[k] * Im[k];
    return power;
  }
};

// For sizes 256, 1024 and 2048.
template <int Size>
Spectrum<Size> RealFft(std::span<const float, Size> samples);

}  // namespace tonvert::MPC_ENCODER
