/*
 * Changes the sample rate of interleaved PCM piece by piece, with a filter and a gain for each
 * channel. Prepare sets the format and ratio; Process then takes each channel through decoding,
 * the filter, the gain check and storing before it turns to the next. The channels share two
 * scratch buffers, so the resampled values of one last only until the next is resampled. The end
 * of a stream drops filters and frame counts but keeps the gains.
 */
#include "pcm/audio_resample.h"

#include <cmath>

#include "pcm/channel_samples.h"

namespace tonvert::PCM_CODEC {

std::unique_ptr<HighQualityResampler> CAudioResample::Create() {
  return std::make_unique<CAudioResample>();
}

void CAudioResample::Prepare(const PcmFormat& input, int32_t outRate) {
  const double factor = static_cast<double>(outRate) / input.SampleRate;
  // The kept filter was opened for the old ratio alone, so it serves again only if the ratio is
  // the same.
  if (factor != m_Factor) m_UnusedFilter.reset();
  m_Input = input;
  m_OutRate = outRate;
  m_Factor = factor;
  m_Channels = {};
  m_FramesIn = m_FramesOut = 0;
}

void CAudioResample::Process(ByteView input, Stream stream, GrowBuffer& output) {
  // Empty input still has to pass while a filter is open, since the end of the stream flushes what
  // that holds.
  if (input.empty() && !m_Channels[0].Filter) return;

  // At the end the library may run on for up to another input frame, which is cut off.
  m_FramesIn += static_cast<int64_t>(CountFrames(m_Input, input));
  // Counted from the stream's start, so that rounding does not add up over calls: from 44100 to
  // 48000 Hz, 1000 frames make 1089 and 2000 make 2177. Multiplying first keeps whole results
  // whole, where a rounded ratio could push them past the next integer.
  const auto length = static_cast<int64_t>(
      std::ceil(static_cast<double>(m_FramesIn) * m_OutRate / m_Input.SampleRate));
  const auto due = static_cast<size_t>(std::clamp<int64_t>(length - m_FramesOut, 0, INT32_MAX));

  std::span<uint8_t> added;
  for (int channel = 0; channel < m_Input.Channels; ++channel) {
    // The channels run in step, so each yields as many samples as the first.
    std::span<const float> values = ResampleChannel(input, channel, stream);
    values = values.first(std::min(values.size(), due));
    if (values.empty()) continue;
    if (channel == 0) added = ExtendFrames(output, m_Input, values.size());
    // This comes before storing, so that the piece that first exceeds the range is already turned
    // down.
    m_Channels[channel].UpdateGain(values, FullScale(m_Input.BitsPerSample));
    StoreChannel(values, channel, added.data());
  }

  m_FramesOut += static_cast<int64_t>(CountFrames(m_Input, added));
  if (stream == Stream::Ends) m_FramesIn = m_FramesOut = 0;
}

CAudioResample::Handle CAudioResample::OpenFilter() {
  constexpr int HighQuality = 1;
  if (!m_UnusedFilter) {
    m_UnusedFilter.reset(Allocated(resample_open(HighQuality, m_Factor, m_Factor)));
  }
  return Handle(Allocated(resample_dup(m_UnusedFilter.get())));
}

std::span<const float> CAudioResample::ResampleChannel(ByteView input, int channel, Stream stream) {
  Handle& filter = m_Channels[channel].Filter;
  if (!filter) filter = OpenFilter();

  // With room for all that it holds as well, the library takes the whole input in one call.
  const size_t frames = CountFrames(m_Input, input);
  // The count of consumed samples is not looked at below, so the room has to suffice for all of
  // them.
  const double mostHeld = 2 * resample_get_filter_width(filter.get());
  m_Resampled.Clear();
  const std::span resampled = m_Resampled.Extend<float>(
      static_cast<uint64_t>((static_cast<double>(frames) + mostHeld) * m_Factor) + 2);

  m_Values.Clear();
  const std::span values = m_Values.Extend<float>(frames);
  ForEachTile(frames, [&](size_t first, size_t count) {
    Tile tile;
    ReadChannel(m_Input, &input[first * m_Input.FrameBytes()], channel, {tile.data(), count});
    std::copy_n(tile.begin(), count, &values[first]);
  });

  int used = 0;
  const int count = resample_process(filter.get(), m_Factor, values.data(),
                                     static_cast<int>(frames), stream == Stream::Ends, &used,
                                     resampled.data(), static_cast<int>(resampled.size()));
  if (stream == Stream::Ends) filter.reset();
  // The library reports an error as a negative count, which yields no samples.
  return resampled.first(std::max(count, 0));
}

void CAudioResample::StoreChannel(std::span<const float> values, int channel,
                                  uint8_t* output) const {
  const double gain = m_Channels[channel].Gain;
  ForEachTile(values.size(), [&](size_t first, size_t count) {
    Tile tile;
    for (size_t i = 0; i < count; ++i) tile[i] = values[first + i] * gain;
    WriteChannel(m_Input, {tile.data(), count}, channel, output + first * m_Input.FrameBytes());
  });
}

void CAudioResample::Channel::UpdateGain(std::span<const float> values, double fullScale) {
  constexpr double Headroom = 5;
  for (const double value : values) {
    // Only values out of range raise the peak, so the gain stays 1 until then and can only fall
    // afterwards. With a full scale of 32767, a peak of 40000 gives 32762 / 40000, about 0.819.
    if (value > fullScale || value < -fullScale - 1) Peak = std::max(Peak, std::abs(value));
  }
  if (Peak > 0) Gain = (fullScale - Headroom) / Peak;
}

}  // namespace tonvert::PCM_CODEC
