// Vorbis has one layout for each channel count up to eight, in an order of its own.
#pragma once

#include <array>

#include "core/pcm_format.h"

namespace tonvert {

struct VorbisLayout {
  uint32_t ChannelMask;
  std::array<uint8_t, 8> VorbisChannels;  // for each channel in WAVE order
};

inline constexpr auto VorbisLayouts = std::to_array<VorbisLayout>({
    {0x1, {0}},
    {0x3, {0, 1}},
    {0x7, {0, 2, 1}},
    {0x33, {0, 1, 2, 3}},
    {0x37, {0, 2, 1, 3, 4}},
    {0x3F, {0, 2, 1, 5, 3, 4}},
    {0x70F, {0, 2, 1, 6, 5, 3, 4}},
    {0x63F, {0, 2, 1, 7, 5, 6, 3, 4}},
});

constexpr bool HasVorbisLayout(int channels) {
  return channels >= 1 && channels <= std::ssize(VorbisLayouts);
}

// The 16-bit PCM that goes with a stream.
constexpr PcmFormat VorbisPcmFormat(int32_t sampleRate, int channels) {
  return {sampleRate, channels, 16,
          HasVorbisLayout(channels) ? VorbisLayouts[channels - 1].ChannelMask : 0};
}

// Channels without a layout keep their order.
constexpr int VorbisChannelOf(int channels, int waveChannel) {
  return HasVorbisLayout(channels) ? VorbisLayouts[channels - 1].VorbisChannels[waveChannel]
                                   : waveChannel;
}

}  // namespace tonvert
