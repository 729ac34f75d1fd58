// The characters of listening rooms that a host can choose by number.
#pragma once

#include <array>

#include "core/channel_mask.h"

namespace tonvert::PCM_CODEC {

// The speakers that a preset sets, in the order of its values.
inline constexpr std::array PresetSpeakers = {Speaker::FL,  Speaker::FR, Speaker::FC,
                                              Speaker::LFE, Speaker::BL, Speaker::BR,
                                              Speaker::BC,  Speaker::SL, Speaker::SR};

using SpeakerPreset = std::array<int, PresetSpeakers.size()>;

// clang-format off

// In dB, from preset 0.
inline constexpr std::array<SpeakerPreset, 13> GainPresets = {{
  // FL  FR  FC  LFE  BL  BR  BC  SL  SR
    { 0,  0,  0,   0,  0,  0,  0,  0,  0},
    { 2,  2,  4, -10,  0,  0,  0,  0,  0},
    {-1, -1, -1,  -6,  6,  6,  6,  4,  4},
    {-3, -3, -1,  -6,  6,  6,  6,  4,  4},
    {-3, -3, -2,  -6,  8,  8,  8,  4,  4},
    {-3, -3,  1,  -8,  3,  3,  3,  3,  3},
    {-3, -3, -3,  -8,  3,  3,  3,  3,  3},
    {-3, -3, -3,  -8,  5,  5,  5,  5,  5},
    {-3, -3, -3,  -8,  7,  7,  7,  7,  7},
    { 0,  0,  0,  -4,  2,  2,  2,  2,  2},
    { 0,  0,  0,   0,  3,  3,  3,  2,  2},
    {-1, -1, -1,   5,  2,  2,  2,  2,  2},
    {-1, -1, -1, -15,  3,  3,  3,  2,  2},
}};

// In milliseconds, from preset 1.
inline constexpr std::array<SpeakerPreset, 3> DelayPresets = {{
    { 0,  0,  0,   0, 10, 10,  5,  5,  5},
    { 0,  0,  0,   0, 20, 20, 10, 10, 10},
    { 0,  0,  0,   0, 40, 40, 25, 25, 25},
}};

// clang-format on

}  // namespace tonvert::PCM_CODEC
