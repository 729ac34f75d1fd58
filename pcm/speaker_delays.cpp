/*
 * Start turns the times of the speakers into one delay line per channel, and Process swaps each
 * sample with the one that leaves its line. The lines keep their samples between calls, so a delay
 * runs on across blocks.
 */
#include "pcm/speaker_delays.h"

#include "core/samples.h"

namespace tonvert::PCM_CODEC {

void SpeakerDelays::SetDelay(Speaker speaker, double milliseconds) {
  m_DelaysMs[speaker] = std::min(milliseconds, MaxDelayMs);
}

bool SpeakerDelays::Start(const PcmFormat& format, const Room& room) {
  m_Format = format;
  PerChannel<double> times{};
  ForEachSpeaker(format.ChannelMask, [&](Speaker speaker, int channel) {
    times[channel] = room.Calibrate(speaker).DelayMs + m_DelaysMs[speaker];
  });

  const auto [earliest, latest] = std::ranges::minmax(std::span(times).first(format.Channels));
  for (int channel = 0; channel < format.Channels; ++channel) {
    // Times may be negative, but no line can be: -3 and 3 ms become 0 and 6 ms.
    const double milliseconds = std::min(times[channel] - earliest, MaxDelayMs);
    m_Lines[channel].Reset(milliseconds / 1000 * format.SampleRate);
  }
  return latest > earliest;
}

void SpeakerDelays::Process(std::span<uint8_t> pcm) {
  const size_t frameBytes = m_Format.FrameBytes();
  WithSampleType(m_Format.BitsPerSample, [&](auto sample) {
    for (int channel = 0; channel < m_Format.Channels; ++channel) {
      DelayLine<int32_t>& line = m_Lines[channel];
      if (line.Length() == 0) continue;
      for (size_t at = channel * sample.Bytes; at < pcm.size(); at += frameBytes) {
        // The new sample is loaded before the delayed one is stored over it.
        sample.Store(&pcm[at], std::exchange(line.Next(), sample.Load(&pcm[at])));
      }
    }
  });
}

}  // namespace tonvert::PCM_CODEC
