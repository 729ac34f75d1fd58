#pragma once

#include <array>

#include "core/pcm_format.h"

namespace tonvert::FLAC {

// FLAC has one layout for each channel count, and codes the channels in WAVE order.
inline constexpr std::array<uint32_t, 8> ChannelMasks = {0x1,  0x3,  0x7,   0x33,
                                                         0x37, 0x3F, 0x70F, 0x63F};

constexpr PcmFormat WithFlacLayout(PcmFormat format) {
  const bool hasLayout = format.Channels >= 1 && format.Channels <= std::ssize(ChannelMasks);
  format.ChannelMask = hasLayout ? ChannelMasks[format.Channels - 1] : 0;
  return format;
}

}  // namespace tonvert::FLAC
