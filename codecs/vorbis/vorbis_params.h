#pragma once

#include <cstdint>

namespace tonvert {

enum class VorbisMode : int32_t {
  Quality = 1,
  ConstantBitrate = 2,  // managed at Bitrate
  BitrateRange = 3,     // managed between MinBitrate and MaxBitrate
  NominalBitrate = 4,   // Bitrate on average
};

// Bit rates are in bit/s, and -1 stands for none.
struct VorbisEncoderParams {
  int32_t SampleRate = 44100;
  int32_t Channels = 2;
  uint32_t ChannelMask = 0x3;  // settled by the encoder: Vorbis has one layout for each count
  int32_t Bitrate = 128000;
  int32_t MinBitrate = -1;
  int32_t MaxBitrate = -1;
  int32_t Quality = 400;  // thousandths
  VorbisMode Mode = VorbisMode::Quality;
  int32_t LowPassFrequency = 0;  // Hz; 0 leaves it to the encoder
  double Volume = 100.0;         // percent
  double ImpulseBlockBias = 0.0;
};

}  // namespace tonvert
