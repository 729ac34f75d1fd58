#pragma once

#include "pcm/delay_line.h"
#include "pcm/room.h"
#include "pcm/speakers.h"
#include "pcm/stage.h"

namespace tonvert::PCM_CODEC {

// Delays each channel by the time set for its speaker plus the time that the room asks for. Only
// the differences count: the earliest channel is not delayed.
class SpeakerDelays {
 public:
  static constexpr double MaxDelayMs = 10'000;

  // Acts from the next Start.
  void SetDelay(Speaker speaker, double milliseconds);

  // Starts the lines from silence. Returns whether the channels' times differ at all.
  bool Start(const PcmFormat& format, const Room& room);

  // Works in place.
  void Process(std::span<uint8_t> pcm);

 private:
  PerSpeaker<double> m_DelaysMs;
  PcmFormat m_Format = CdFormat;
  PerChannel<DelayLine<int32_t>> m_Lines;
};

}  // namespace tonvert::PCM_CODEC
