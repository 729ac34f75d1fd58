#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/wave_format.h"

namespace tonvert {

enum class AacObjectType : int32_t { Main = 1, Lc = 2, Ssr = 3, Ltp = 4 };

// The values of an ADTS header's ID bit.
enum class AacMpegVersion : uint16_t { Mpeg4 = 0, Mpeg2 = 1 };

// An AAC header's extension: the channel mask (32 bits), the MPEG version and the object type
// (16 bits each), then the AudioSpecificConfig.
inline constexpr size_t AacMpegVersionOffset = 4;
inline constexpr size_t AacObjectTypeOffset = 6;
inline constexpr size_t AacConfigOffset = 8;

// An extension too short for those fields is the AudioSpecificConfig alone.
inline ByteView AacConfigOf(const WaveFormat& header) {
  return header.Extension().subspan(header.cbSize > AacConfigOffset ? AacConfigOffset : 0);
}

struct AacEncoderParams {
  int32_t Channels = 2;
  uint32_t ChannelMask = 0;
  int32_t SampleRate = 44100;
  int32_t Bitrate = 128;  // kbit/s for all channels; 0 leaves it to the quantiser quality
  AacObjectType ObjectType = AacObjectType::Main;
  int32_t QuantizerQuality = 200;  // percent
  AacMpegVersion MpegVersion = AacMpegVersion::Mpeg2;
  bool UseTns = false;
  int32_t Bandwidth = -1;  // Hz; 0 or less leaves it to the encoder
  bool WriteAdts = true;
  std::vector<uint8_t> DecoderSpecificInfo{};  // settled by the encoder
};

}  // namespace tonvert
