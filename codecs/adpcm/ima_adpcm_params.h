#pragma once

#include <tonvert4/formats.h>

#include <cstdint>
#include <string_view>

#include "core/pcm_format.h"

namespace tonvert {

// How IMA ADPCM codes are packed. The values are the Platform of SetFormatIMAADPCM.
enum class ImaPlatform : int32_t {
  QuickTime = 1,  // packets of 34 bytes and 64 samples for each channel
  Wave = 2,       // WAVE blocks
  Streamed = 3,   // mono, one packet a chunk
  BitPacked = 4,  // codes of 2 to 5 bits, one packet a chunk; decoding only
};

constexpr ImaPlatform ImaPlatformOf(WaveTag tag) {
  if (tag == WaveTag::ImaQuickTime) return ImaPlatform::QuickTime;
  if (tag == WaveTag::ImaStreamed) return ImaPlatform::Streamed;
  if (tag == WaveTag::ImaBitPacked) return ImaPlatform::BitPacked;
  return ImaPlatform::Wave;
}

struct ImaAdpcmParams {
  static constexpr std::string_view Name = "IMA ADPCM";
  static constexpr int MaxChannels = 2;
  static constexpr int QuickTimePacketBytes = 34;
  static constexpr int QuickTimePacketSamples = 64;
  static constexpr int WaveHeaderBytesPerChannel = 4;

  int32_t SampleRate = 44100;
  int32_t Channels = 2;
  ImaPlatform Platform = ImaPlatform::Wave;
  int32_t GivenBlockAlign = 0;  // of WAVE blocks; 0 leaves the choice to the sample rate

  constexpr int32_t CodedChannels() const {
    return Platform == ImaPlatform::Streamed && Channels > 1 ? 1 : Channels;
  }

  constexpr PcmFormat Format() const { return {SampleRate, CodedChannels()}; }

  constexpr bool IsValid() const {
    return Format().IsValid() && CodedChannels() <= MaxChannels && GivenBlockAlign >= 0;
  }

  // The two block layouts, QuickTime and Wave, have a size in bytes and in samples a channel.
  constexpr int64_t BlockAlign() const {
    if (Platform == ImaPlatform::QuickTime) return int64_t{QuickTimePacketBytes} * Channels;
    if (GivenBlockAlign != 0) return GivenBlockAlign;
    return int64_t{SampleRate < 22050 ? 256 : SampleRate < 44100 ? 512 : 1024} * Channels;
  }

  constexpr int64_t SamplesPerBlock() const {
    if (Platform == ImaPlatform::QuickTime) return QuickTimePacketSamples;
    return Channels > 0 ? (BlockAlign() / Channels - WaveHeaderBytesPerChannel) * 2 + 1 : 0;
  }
};

}  // namespace tonvert
