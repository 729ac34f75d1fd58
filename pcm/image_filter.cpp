#include "pcm/image_filter.h"

#include <cmath>

#include "core/cpu.h"
#include "core/samples.h"

namespace tonvert::PCM_CODEC {
namespace {

constexpr int32_t SmallestFilteredRise = 1000;  // Hz
constexpr float Ceiling = 32767 * 0.999f;

// Stands in for a value above the ceiling until the block's peak is known. Keeping only those
// values aside spares a long block a second copy in floats.
constexpr int16_t Overshoot = Sample<16>::Min;

// Returns whether there is an overshoot.
bool StoreOrMark(const float* values, std::span<int16_t> samples) {
  int overshoots = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    const bool over = std::abs(values[i]) > Ceiling;
    samples[i] = static_cast<int16_t>(over ? Overshoot : values[i]);
    overshoots += over;
  }
  return overshoots > 0;
}

template <class Count>
void ScaleUnmarked(std::span<int16_t> samples, Count channels, PerChannel<float> scales) {
  for (size_t frame = 0; frame < samples.size() / channels; ++frame) {
    for (size_t channel = 0; channel < channels; ++channel) {
      int16_t& sample = samples[frame * channels + channel];
      // The middle of a step is the best guess at what was truncated to it.
      const float value = sample + std::copysign(0.5f, static_cast<float>(sample));
      const auto scaled = static_cast<int32_t>(value * scales[channel]);
      sample = static_cast<int16_t>(sample == Overshoot ? Overshoot : scaled);
    }
  }
}

void ScaleToCeiling(std::span<int16_t> samples, std::span<const float> peaks,
                    std::span<const float> overshoots) {
  PerChannel<float> scales{};
  std::ranges::transform(peaks, scales.begin(), [](float peak) { return Ceiling / peak; });
  WithChannelCount(static_cast<int>(peaks.size()), [&]<class Count>(Count channels) {
    RunVectorized<ScaleUnmarked<Count>>(samples, channels, scales);
  });

  auto mark = samples.begin();
  for (const float value : overshoots) {
    mark = std::find(mark, samples.end(), Overshoot);
    *mark = static_cast<int16_t>(value * scales[(mark - samples.begin()) % peaks.size()]);
  }
}

// Beyond a ratio of 21 the pass band is too narrow for so few taps: the best design takes over 6 dB
// off all of it, and 32 dB at a ratio of 48. Rates that differ by millionths can break the design
// down altogether.
bool IsUsable(const CFilter::Design& design) {
  constexpr double WorstRipple = 0.95;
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
  if (m_HasDesign) Filter(samples);
}

void ImageFilter::Filter(std::span<int16_t> samples) {
  m_Tile.Clear();
  m_Overshoots.Clear();
  float* const values = m_Tile.Extend<float>(TileFrames * m_Channels).data();
  float* const overshoots = m_Overshoots.Extend<float>(samples.size()).data();
  size_t overshootCount = 0;
  PerChannel<float> peaks;
  peaks.fill(Ceiling);

  ForEachTile(samples.size() / m_Channels, [&](size_t first, size_t count) {
    const std::span tile = samples.subspan(first * m_Channels, count * m_Channels);
    m_Filter.Process(tile, values);
    if (!RunVectorized<StoreOrMark>(values, tile)) return;
    for (size_t i = 0; i < tile.size(); ++i) {
      if (tile[i] != Overshoot) continue;
      overshoots[overshootCount++] = values[i];
      peaks[i % m_Channels] = std::max(peaks[i % m_Channels], std::abs(values[i]));
    }
  });
  if (overshootCount == 0) return;
  ScaleToCeiling(samples, std::span(peaks).first(m_Channels), {overshoots, overshootCount});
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
