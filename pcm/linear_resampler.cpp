#include "pcm/linear_resampler.h"

#include <cmath>

#include "core/cpu.h"
#include "core/samples.h"

namespace tonvert::PCM_CODEC {
namespace {

constexpr double Level = 0.999;

// The sample that lies `lag` of the way back from `after` to `before`. It is between the two, and
// so in range. 8-bit samples are scaled with their offset, and 24-bit ones as if they had 32 bits.
template <int Bits>
int32_t Interpolate(Sample<Bits> sample, const uint8_t* before, const uint8_t* after, double lag) {
  constexpr int Offset = Bits == 8 ? 128 : 0;
  constexpr int Shift = Bits == 24 ? 8 : 0;
  const double a = (sample.Load(before) + Offset) << Shift;
  const double b = (sample.Load(after) + Offset) << Shift;
  return (static_cast<int32_t>((b - (b - a) * lag) * Level) >> Shift) - Offset;
}

struct Timing {
  int64_t InRate;
  int64_t OutRate;
  int64_t Phase;
};

template <class SampleType, class Count>
void InterpolateFrames(const uint8_t* __restrict frames, Count channels, Timing timing,
                       size_t count, uint8_t* __restrict output) {
  const size_t frameBytes = channels * SampleType::Bytes;
  const auto wholeStep = static_cast<size_t>(timing.InRate / timing.OutRate);
  const int64_t partStep = timing.InRate % timing.OutRate;
  const double tick = 1 / static_cast<double>(timing.OutRate);

  auto next = static_cast<size_t>((timing.Phase + timing.OutRate - 1) / timing.OutRate);
  int64_t lagTicks = static_cast<int64_t>(next) * timing.OutRate - timing.Phase;
  for (size_t i = 0; i < count; ++i) {
    const double lag = static_cast<double>(lagTicks) * tick;
    for (size_t channel = 0; channel < channels; ++channel) {
      const uint8_t* const after = frames + next * frameBytes + channel * SampleType::Bytes;
      SampleType::Store(output, Interpolate(SampleType{}, after - frameBytes, after, lag));
      output += SampleType::Bytes;
    }
    next += wholeStep;
    lagTicks -= partStep;
    if (lagTicks < 0) {
      lagTicks += timing.OutRate;
      ++next;
    }
  }
}

}  // namespace

void LinearResampler::Prepare(const PcmFormat& input, int32_t outRate) {
  if (input.Channels != m_Input.Channels || input.BitsPerSample != m_Input.BitsPerSample) Restart();
  if (m_Started) {
    const double seconds = static_cast<double>(m_Phase) / m_Input.SampleRate / m_OutRate;
    m_Phase = std::max<int64_t>(std::llround(seconds * input.SampleRate * outRate), 1);
  }
  m_Input = input;
  m_OutRate = outRate;
}

std::span<uint8_t> LinearResampler::Process(ByteView input, GrowBuffer& output) {
  if (input.empty()) return {};
  if (!std::exchange(m_Started, true)) m_Phase = m_OutRate;

  const size_t frameBytes = m_Input.FrameBytes();
  const size_t frames = CountFrames(m_Input, input);
  const std::span<uint8_t> added = ExtendFrames(output, m_Input, CountDue(frames));

  std::ranges::copy(input.first(frameBytes), &m_Seam[frameBytes]);
  uint8_t* const afterSeam = InterpolateLinear(m_Seam.data(), 1, added.data());
  InterpolateLinear(input.data(), frames - 1, afterSeam);
  std::ranges::copy(input.last(frameBytes), m_Seam.begin());
  return added;
}

std::span<uint8_t> LinearResampler::Finish(GrowBuffer& output) {
  if (!m_Started) return {};
  // The frames before the next input frame's time, which the next block would start on.
  const int64_t due = m_Phase < m_OutRate ? (m_OutRate - m_Phase - 1) / m_Input.SampleRate + 1 : 0;
  const std::span<uint8_t> added = ExtendFrames(output, m_Input, due);

  // Between the last frame and itself, so at its level.
  const size_t frameBytes = m_Input.FrameBytes();
  std::copy_n(m_Seam.begin(), frameBytes, &m_Seam[frameBytes]);
  Interpolate(m_Seam.data(), due, added.data());
  m_Phase += due * m_Input.SampleRate;
  return added;
}

// The output frames that fall within the next `intervals` input frames.
int64_t LinearResampler::CountDue(size_t intervals) const {
  const int64_t ticks = static_cast<int64_t>(intervals) * m_OutRate;
  return ticks < m_Phase ? 0 : (ticks - m_Phase) / m_Input.SampleRate + 1;
}

// Writes the `due` frames that follow the first of `frames`.
void LinearResampler::Interpolate(const uint8_t* frames, int64_t due, uint8_t* output) const {
  const Timing timing = {m_Input.SampleRate, m_OutRate, m_Phase};
  WithSampleType(m_Input.BitsPerSample, [&]<class SampleType>(SampleType) {
    WithChannelCount(m_Input.Channels, [&]<class Count>(Count channels) {
      RunVectorized<InterpolateFrames<SampleType, Count>>(frames, channels, timing,
                                                          static_cast<size_t>(due), output);
    });
  });
}

// Writes what falls after the first of `frames` and up to the last. Returns the end of the output.
uint8_t* LinearResampler::InterpolateLinear(const uint8_t* frames, size_t intervals,
                                            uint8_t* output) {
  const int64_t due = CountDue(intervals);
  Interpolate(frames, due, output);
  m_Phase += due * m_Input.SampleRate - static_cast<int64_t>(intervals) * m_OutRate;
  return output + due * m_Input.FrameBytes();
}

}  // namespace tonvert::PCM_CODEC
