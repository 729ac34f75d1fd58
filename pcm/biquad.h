#pragma once

#include <cmath>
#include <numbers>

namespace tonvert::PCM_CODEC {

// The coefficients of a second-order section, divided by a0. By default it passes everything.
struct BiquadCoefficients {
  double B0 = 1;
  double B1 = 0;
  double B2 = 0;
  double A1 = 0;
  double A2 = 0;
};

// The low-pass of the audio equaliser cookbook. Frequencies are in Hz.
inline BiquadCoefficients DesignBiquad(double cutoff, double sampleRate, double q) {
  // At the Nyquist frequency the poles cancel the zeros on the unit circle, where rounding errors
  // would grow without end.
  if (cutoff >= sampleRate / 2) return {};

  const double angle = 2 * std::numbers::pi * cutoff / sampleRate;
  const double cosine = std::cos(angle);
  const double alpha = std::sin(angle) / (2 * q);
  const double a0 = 1 + alpha;
  const double b1 = (1 - cosine) / a0;
  return {.B0 = b1 / 2, .B1 = b1, .B2 = b1 / 2, .A1 = -2 * cosine / a0, .A2 = (1 - alpha) / a0};
}

class Biquad {
 public:
  // Starts as if input and output had rested at `level`.
  explicit Biquad(const BiquadCoefficients& coefficients = {}, double level = 0)
      : m_Coefficients(coefficients), m_X1(level), m_X2(level), m_Y1(level), m_Y2(level) {}

  double Process(double x) {
    const BiquadCoefficients& c = m_Coefficients;
    const double y = c.B0 * x + c.B1 * m_X1 + c.B2 * m_X2 - c.A1 * m_Y1 - c.A2 * m_Y2;
    m_X2 = m_X1;
    m_X1 = x;
    m_Y2 = m_Y1;
    m_Y1 = y;
    return y;
  }

 private:
  BiquadCoefficients m_Coefficients;
  double m_X1, m_X2, m_Y1, m_Y2;
};

}  // namespace tonvert::PCM_CODEC
