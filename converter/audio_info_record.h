#pragma once

#include <cstdint>
#include <string>

namespace tonvert {

// What IAudioInfo reports of one side of a converter.
struct AudioInfoRecord {
  int32_t SampleRate = 0;
  double Bitrate = 0;  // output: nominal, in whole kbit/s; input: the decoder's, in bit/s
  int32_t Channels = 0;
  uint32_t ChannelsMask = 0;
  int32_t SampleSize = 0;
  int32_t FormatTag = 0;
  int32_t BlockAlign = 0;
  double CompressRate = 0;     // output only: bytes of 16-bit PCM for each coded byte
  std::string FormatString{};  // UTF-8

  // The statistics. The end of a stream adds nothing to them.
  double Duration = 0;  // milliseconds
  int64_t Samples = 0;  // sample frames
  int64_t Size = 0;     // bytes

  // In bit/s, measured over the chunks so far.
  double RunningBitrate() const {
    return Duration > 0 ? static_cast<double>(Size) / (Duration / 1000) * 8 : 0;
  }
};

}  // namespace tonvert
