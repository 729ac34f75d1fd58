#include "pcm/image_filter.h"

#include <cmath>

#include "core/cpu.h"

namespace tonvert::PCM_CODEC {
namespace {

constexpr int32_t SmallestFilteredRise = 1000;  // Hz
constexpr float Ceiling = 32767 * 0.999f;

// Magnitudes are ordered as their bits are, and a maximum of integers vectorises.
template <class Count>
float PeakOf(const float* values, size_t frames, Count channels) {
  int32_t peak = 0;
  for (size_t i = 0; i < frames; ++i) {
    peak = std::max(peak, std::bit_cast<int32_t>(std::abs(values[i * channels])));
  }
  return std::bit_cast<float>(peak);
}

template <class Count>
void StoreBelowCeiling(const float* values, Count channels, std::span<int16_t> samples) {
  const size_t frames = samples.size() / channels;
  PerChannel<float> scales;
  for (size_t channel = 0; channel < channels; ++channel) {
    scales[channel] = Ceiling / std::max(PeakOf(values + channel, frames, channels), Ceiling);
  }
  for (size_t frame = 0; frame < frames; ++frame) {
    for (size_t channel = 0; channel < channels; ++channel) {
      const size_t i = frame * channels + channel;
      samples[i] = static_cast<int16_t>(values[i] * scales[channel]);
    }
  }
}

// From a ratio of about 16 the pass band is too narrow for so few taps, and the best design
// passes next to nothing. Rates that differ by millionths break the design down altogether.
bool IsUsable(const CFilter::Design& design) {
  constexpr double WorstRipple = 0.9;
  constexpr double LargestTap = 1;
  return design.Result.Deviation < WorstRipple &&
         std::ranges::all_of(design.Taps, [](double tap) { return std::abs(tap) <= LargestTap; });
}

}  // namespace

bool ImageFilter::IsNeeded(const PcmFormat& input, int32_t outRate) {
  return input.BitsPerSample == 16 && outRate - input.SampleRate >= SmallestFilteredRise;
}

void ImageFilter::Prepare(const PcmFormat& input, int32_t outRate) {
  m_Channels = input.Channels;
  m_Rates = {input.SampleRate, outRate};
  m_Filter.Prepare(input.Channels);
}

void ImageFilter::Process(std::span<int16_t> samples) {
  if (samples.size() < CFilter::TapCount * m_Channels) return;
  if (m_DesignedRates != m_Rates) {
    m_HasDesign = Design();
    m_DesignedRates = m_Rates;
  }
  if (!m_HasDesign) return;

  m_Filtered.Clear();
  float* const filtered = m_Filtered.Extend<float>(samples.size()).data();
  m_Filter.Process(samples, filtered);
  WithChannelCount(static_cast<int>(m_Channels), [&]<class Count>(Count channels) {
    RunVectorized<StoreBelowCeiling<Count>>(filtered, channels, samples);
  });
}

bool ImageFilter::Design() {
  // The more images there are, the more the stop band counts.
  const double ratio = std::trunc(static_cast<double>(m_Rates.Out) / m_Rates.In + 0.5);
  const double stopWeight = 5 * std::max(ratio / 2, 1.0);
  const CFilter::Design design = CFilter::DesignLowPass(m_Rates.In / 2.0, m_Rates.Out, stopWeight);

  if (!IsUsable(design)) return false;
  m_Filter.SetTaps(design.Taps);
  return true;
}

}  // namespace tonvert::PCM_CODEC
