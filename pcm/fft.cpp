/*
 * Lowers the frequencies above the cutoff in a stream of samples, using overlapping windowed
 * frames. Process gathers input in m_Pending, and FilterFrame transforms a full frame, scales it,
 * transforms it back and adds its start to what the previous frame left in m_Overlap. m_Held
 * counts the samples taken in but not yet put out; at 0 the next input starts a new stream. Flush
 * brings the output to the length of the input.
 */
#include "pcm/fft.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tonvert::PCM_CODEC {
namespace {

constexpr size_t Length = CFFT::FrameLength;
constexpr float StopBandGain = 0.0031622776601683794f;  // -50 dB

// sin(pi k / Length): the window, and the transform's sines and cosines as well.
using HalfSine = std::array<double, Length>;

const HalfSine& GetHalfSine() {
  static const HalfSine table = [] {
    HalfSine sines;
    for (size_t k = 0; k < Length; ++k) {
      sines[k] = std::sin(std::numbers::pi * static_cast<double>(k) / Length);
    }
    return sines;
  }();
  return table;
}

void ReverseIndexBits(std::span<double> values) {
  // `reversed` counts up with its carry running down from the top bit: for a length of 8 it would
  // go 4, 2, 6, 1, 5, 3, 7. The comparison keeps a pair from being swapped back.
  for (size_t i = 1, reversed = 0; i < Length; ++i) {
    size_t bit = Length / 2;
    for (; reversed & bit; bit /= 2) reversed ^= bit;
    reversed |= bit;
    if (i < reversed) std::swap(values[i], values[reversed]);
  }
}

// The fast Hartley transform, in place. Done twice, it multiplies by Length.
void Transform(std::span<double> values) {
  const HalfSine& sines = GetHalfSine();
  ReverseIndexBits(values);
  for (size_t half = 1; half < Length; half *= 2) {
    const size_t step = Length / half;
    for (size_t first = 0; first < Length; first += 2 * half) {
      double* const even = &values[first];
      double* const odd = even + half;
      // The values at 0 and half / 2 would come out unchanged, so they are left out.
      for (size_t k = 1; k < half / 2; ++k) {
        const double sine = sines[k * step];
        const double cosine = sines[k * step + Length / 2];
        const double low = odd[k];
        const double high = odd[half - k];
        odd[k] = low * cosine + high * sine;
        odd[half - k] = low * sine - high * cosine;
      }
      for (size_t k = 0; k < half; ++k) {
        const double difference = even[k] - odd[k];
        even[k] += odd[k];
        odd[k] = difference;
      }
    }
  }
}

}  // namespace

void CFFT::Prepare(float nyquist) {
  m_Nyquist = nyquist;
  m_Held = 0;
}

// A frame that begins in silence before the stream keeps the first samples from fading in.
void CFFT::Start() {
  m_Pending.reserve(FrameLength);
  m_Pending.assign(Hop, 0);
  m_Frame.resize(FrameLength);
  // Needs no clearing, since the first frame puts nothing out and overwrites it.
  m_Overlap.resize(Hop);
  m_BeforeStart = true;
}

void CFFT::Process(std::span<const double> input, GrowBuffer& output) {
  while (!input.empty()) {
    if (m_Held == 0) Start();
    // Must come before the copy: with m_Pending full nothing could be taken, and the loop would
    // not end.
    if (m_Pending.size() == FrameLength) FilterFrame(output);
    const auto taken = input.first(std::min(input.size(), FrameLength - m_Pending.size()));
    m_Pending.insert(m_Pending.end(), taken.begin(), taken.end());
    m_Held += taken.size();
    input = input.subspan(taken.size());
  }
}

void CFFT::Flush(GrowBuffer& output) {
  while (m_Held > 0) {
    // Pads with silence. A stream of one sample takes two rounds, as the first frame puts nothing
    // out.
    m_Pending.resize(FrameLength);
    FilterFrame(output);
  }
}

void CFFT::FilterFrame(GrowBuffer& output) {
  const HalfSine& window = GetHalfSine();
  for (size_t i = 0; i < FrameLength; ++i) m_Frame[i] = m_Pending[i] * window[i];
  Transform(m_Frame);
  ApplyGains();
  Transform(m_Frame);
  // The window has now been applied twice, as sin squared, which adds up to 1 over two frames half
  // a frame apart. The division undoes the gain of the two transforms.
  for (size_t i = 0; i < FrameLength; ++i) m_Frame[i] *= window[i] / FrameLength;

  const std::span ready = output.Extend<double>(m_BeforeStart ? 0 : std::min(m_Held, Hop));
  for (size_t i = 0; i < ready.size(); ++i) ready[i] = m_Frame[i] + m_Overlap[i];
  std::copy_n(&m_Frame[Hop], Hop, m_Overlap.begin());
  m_Pending.erase(m_Pending.begin(), m_Pending.begin() + Hop);
  m_Held -= ready.size();
  m_BeforeStart = false;
}

void CFFT::ApplyGains() {
  float frequency = 0;
  for (size_t bin = 0; bin < Hop; ++bin, frequency += m_Nyquist / Hop) {
    if (frequency <= m_Cutoff) continue;
    m_Frame[bin] *= StopBandGain;
    if (bin > 0) m_Frame[FrameLength - bin] *= StopBandGain;
  }
}

}  // namespace tonvert::PCM_CODEC
