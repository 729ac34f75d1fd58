// The real values are taken in pairs as half as many complex ones. Their transform is Stockham's:
// each stage writes into a second buffer, which sorts the lines on the way and keeps every loop on
// contiguous values.
#include "musepack/encoder/real_fft.h"

#include <cmath>
#include <numbers>

#include "core/cpu.h"

namespace tonvert::MPC_ENCODER {
namespace {

struct Complex {
  float Re;
  float Im;

  Complex operator+(Complex z) const { return {Re + z.Re, Im + z.Im}; }
  Complex operator-(Complex z) const { return {Re - z.Re, Im - z.Im}; }
  Complex operator*(Complex z) const { return {Re * z.Re - Im * z.Im, Re * z.Im + Im * z.Re}; }
  Complex TimesI() const { return {-Im, Re}; }
  Complex Conjugate() const { return {Re, -Im}; }
};

template <int Count>
struct ComplexArray {
  alignas(32) float Re[Count];
  alignas(32) float Im[Count];

  Complex operator[](int i) const { return {Re[i], Im[i]}; }
  void Set(int i, Complex z) {
    Re[i] = z.Re;
    Im[i] = z.Im;
  }
};

// Entry i is the unit vector at i * Step / Circle of a turn.
template <int Count, int Step, int Circle>
const ComplexArray<Count>& Twiddles() {
  static const ComplexArray<Count> twiddles = [] {
    ComplexArray<Count> table;
    for (int i = 0; i < Count; ++i) {
      const double angle = 2 * std::numbers::pi * i * Step / Circle;
      table.Set(i, {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))});
    }
    return table;
  }();
  return twiddles;
}

// Splits each of `Stride` interleaved transforms into four of a quarter of the length.
template <int Stride, int Count>
void Radix4Stage(const ComplexArray<Count>& in, ComplexArray<Count>& __restrict out) {
  constexpr int Length = Count / Stride;
  constexpr int Quarter = Count / 4;
  const auto& once = Twiddles<Length / 4, 1, Length>();
  const auto& twice = Twiddles<Length / 4, 2, Length>();
  const auto& thrice = Twiddles<Length / 4, 3, Length>();
  for (int step = 0; step < Length / 4; ++step) {
    const Complex w1 = once[step], w2 = twice[step], w3 = thrice[step];
#pragma GCC unroll 1  // or the outer loop is vectorised, with many shuffles
    for (int lane = 0; lane < Stride; ++lane) {
      const int from = step * Stride + lane;
      const int to = 4 * step * Stride + lane;
      const Complex a = in[from], b = in[from + Quarter];
      const Complex c = in[from + 2 * Quarter], d = in[from + 3 * Quarter];
      out.Set(to, (a + c) + (b + d));
      out.Set(to + Stride, ((a - c) + (b - d).TimesI()) * w1);
      out.Set(to + 2 * Stride, ((a + c) - (b + d)) * w2);
      out.Set(to + 3 * Stride, ((a - c) - (b - d).TimesI()) * w3);
    }
  }
}

// Uses both buffers, and returns the one that holds the result.
template <int Stride = 1, int Count>
const ComplexArray<Count>& ComplexFft(ComplexArray<Count>& values, ComplexArray<Count>& spare) {
  if constexpr (Stride == Count) {
    return values;
  } else if constexpr (2 * Stride == Count) {
    for (int i = 0; i < Stride; ++i) {
      spare.Set(i, values[i] + values[i + Stride]);
      spare.Set(i + Stride, values[i] - values[i + Stride]);
    }
    return spare;
  } else {
    Radix4Stage<Stride>(values, spare);
    return ComplexFft<4 * Stride>(spare, values);
  }
}

// Separates the transforms of the even and the odd samples, and joins them into that of all.
template <int Count>
Spectrum<2 * Count> RealFftPostProcess(const ComplexArray<Count>& pairs) {
  const auto& twiddles = Twiddles<Count, 1, 2 * Count>();
  Spectrum<2 * Count> spectrum;
  spectrum.Re[0] = pairs.Re[0] + pairs.Im[0];
  spectrum.Im[0] = pairs.Re[0] - pairs.Im[0];
  for (int k = 1; k < Count; ++k) {
    const Complex mirrored = pairs[Count - k].Conjugate();
    const Complex line = (pairs[k] + mirrored) + (mirrored - pairs[k]).TimesI() * twiddles[k];
    spectrum.Re[k] = 0.5f * line.Re;
    spectrum.Im[k] = 0.5f * line.Im;
  }
  return spectrum;
}

template <int Size>
Spectrum<Size> Transform(std::span<const float, Size> samples) {
  ComplexArray<Size / 2> pairs, spare;
  for (int i = 0; i < Size / 2; ++i) pairs.Set(i, {samples[2 * i], samples[2 * i + 1]});
  return RealFftPostProcess(ComplexFft(pairs, spare));
}

}  // namespace

template <int Size>
Spectrum<Size> RealFft(std::span<const float, Size> samples) {
  return RunVectorized<Transform<Size>>(samples);
}

template Spectrum<256> RealFft<256>(std::span<const float, 256>);
template Spectrum<1024> RealFft<1024>(std::span<const float, 1024>);
template Spectrum<2048> RealFft<2048>(std::span<const float, 2048>);

}  // namespace tonvert::MPC_ENCODER
