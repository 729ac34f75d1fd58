/*
 * Low-pass filters interleaved 16-bit PCM with a symmetric FIR. A design is computed apart from
 * the object, then SetTaps stores it, Prepare silences the history, and Process runs block by
 * block. The window carries the last 49 frames from tile to tile, so the cuts between tiles and
 * blocks leave no trace.
 */
#include "pcm/filter.h"

#include "core/cpu.h"

namespace tonvert::PCM_CODEC {
namespace {

// Also the number of past frames that an output needs besides its own.
constexpr size_t LastTap = CFilter::TapCount - 1;

// Neighbouring outputs are independent whichever channel they belong to, so the samples can stay
// interleaved. Mirrored taps share a multiplication.
template <class Count>
void FilterTile(std::span<const int16_t> input, Count channels, const float* __restrict halfTaps,
                float* __restrict window, float* __restrict output) {
  const size_t history = LastTap * channels;
  std::ranges::copy(input, window + history);
  for (size_t i = 0; i < input.size(); ++i) {
    float sum = 0;
#pragma GCC unroll 32
    for (size_t tap = 0; tap < CFilter::TapCount / 2; ++tap) {
      sum += halfTaps[tap] * (window[i + tap * channels] + window[i + (LastTap - tap) * channels]);
    }
    output[i] = sum;
  }
  // The newest 49 frames become the next tile's history. The ranges overlap when the tile is
  // shorter than that, hence memmove.
  std::memmove(window, window + input.size(), history * sizeof(float));
}

}  // namespace

CFilter::Design CFilter::DesignLowPass(double passEdge, double sampleRate, double stopWeight) {
  const double nyquist = sampleRate / 2;
  const double top = nyquist - 1;
  const double roomyEdge = 1.1f * passEdge;
  // For a pass edge of 22050 Hz at 48000 Hz, 24255 is above 23999, so the stop band starts three
  // tenths into the remaining 1950 Hz, at 22635.
  const double stopEdge = roomyEdge <= top ? roomyEdge : passEdge + 0.3f * (nyquist - passEdge);

  const auto fraction = [&](double edge) { return static_cast<float>(edge) / sampleRate; };
  const FilterBand bands[] = {
      {.From = 0, .To = fraction(passEdge), .Desired = 1, .Weight = 1},
      {.From = fraction(stopEdge), .To = fraction(top), .Desired = 0, .Weight = stopWeight}};
  Design design;
  design.Result = DesignEquiripple(bands, design.Taps);
  return design;
}

void CFilter::SetTaps(const std::array<double, TapCount>& taps) {
  std::copy_n(taps.begin(), m_HalfTaps.size(), m_HalfTaps.begin());
}

void CFilter::Prepare(int channels) {
  m_Channels = channels;
  // The rest of the window needs no clearing, as a tile is copied there before it is read.
  std::fill_n(m_Window.begin(), LastTap * m_Channels, 0.0f);
}

void CFilter::Process(std::span<const int16_t> input, float* output) {
  WithChannelCount(static_cast<int>(m_Channels), [&]<class Count>(Count channels) {
    ForEachTile(input.size() / channels, [&](size_t first, size_t count) {
      RunVectorized<FilterTile<Count>>(input.subspan(first * channels, count * channels), channels,
                                       m_HalfTaps.data(), m_Window.data(),
                                       output + first * channels);
    });
  });
}

}  // namespace tonvert::PCM_CODEC
