#pragma once

#include <cstddef>
#include <cstdint>

#include "core/channel_mask.h"

namespace tonvert {

// Interleaved little-endian PCM in WAVE channel order.
struct PcmFormat {
  int32_t SampleRate = 0;
  int32_t Channels = 0;
  int32_t BitsPerSample = 16;
  uint32_t ChannelMask = 0;  // 0 stands for the default layout of the channel count
  bool IsFloat = false;

  constexpr bool IsValid() const {
    const bool wholeBytes = BitsPerSample >= 8 && BitsPerSample <= 32 && BitsPerSample % 8 == 0;
    return SampleRate > 0 && Channels > 0 && Channels <= MaxChannels &&
           (IsFloat ? BitsPerSample == 32 : wholeBytes);
  }

  // The bytes of one sample frame: one sample for each channel.
  constexpr size_t FrameBytes() const { return static_cast<size_t>(Channels * BitsPerSample / 8); }

  constexpr PcmFormat Normalized() const {
    PcmFormat format = *this;
    format.ChannelMask = NormalizeChannelMask(Channels, ChannelMask);
    return format;
  }

  bool operator==(const PcmFormat&) const = default;
};

inline constexpr PcmFormat CdFormat = {44100, 2, 16, 0x3};

}  // namespace tonvert
