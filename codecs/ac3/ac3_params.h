/*
 * Holds the settings of an AC-3 encoder, by default 44100 Hz stereo.
 */
#pragma once

#include <cstdint>

namespace tonvert {

struct Ac3EncoderParams {
  int32_t SampleRate = 44100;
  int32_t Channels = 2;
  int32_t Bitrate = 128;  // kbit/s
  uint32_t ChannelMask = 0;
};

}  // namespace tonvert
