// WAVE channel masks. Interleaved channels are always in the order of their mask's bits.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace tonvert {

// A speaker's value is the number of its bit in a mask.
enum class Speaker {
  // clang-format off
  FL, FR, FC, LFE, BL, BR, FLC, FRC, BC, SL, SR, TC, TFL, TFC, TFR, TBL, TBC, TBR
  // clang-format on
};

inline constexpr int MaxChannels = 18;
inline constexpr uint32_t AllSpeakers = (1u << MaxChannels) - 1;

template <std::same_as<Speaker>... Speakers>
constexpr uint32_t MaskOf(Speakers... speakers) {
  return ((1u << static_cast<int>(speakers)) | ...);
}

constexpr bool HasSpeaker(uint32_t mask, Speaker speaker) { return (mask & MaskOf(speaker)) != 0; }

constexpr int CountSpeakers(uint32_t mask) { return std::popcount(mask & AllSpeakers); }

// The position of `speaker` within a sample frame of layout `mask`.
constexpr int ChannelOf(uint32_t mask, Speaker speaker) {
  return std::popcount(mask & (MaskOf(speaker) - 1));
}

// Keeps a mask that names as many speakers as there are channels. Otherwise 1 to 8 channels get
// their default layout; other counts have none, and keep the mask as it is.
constexpr uint32_t NormalizeChannelMask(int channels, uint32_t mask) {
  constexpr std::array<uint32_t, 8> Defaults = {0x1, 0x3, 0xB, 0x33, 0x37, 0x3F, 0x637, 0x63F};
  const bool hasDefault = channels >= 1 && channels <= std::ssize(Defaults);
  return hasDefault && CountSpeakers(mask) != channels ? Defaults[channels - 1] : mask;
}

}  // namespace tonvert
