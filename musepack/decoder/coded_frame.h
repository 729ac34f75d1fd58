// The values that a frame holds.
#pragma once

#include <array>
#include <cstdint>

#include "musepack/frame_format.h"

namespace tonvert::MPC_DECODER {

inline constexpr int Left = 0;
inline constexpr int Right = 1;

// A channel of one of these resolutions has no samples, and is rebuilt from the other channel.
inline constexpr int RebuiltResolution = -2;
inline constexpr int CoarselyRebuiltResolution = -3;  // not in version 0xF7

// A pan position turns a band's one channel in steps of 1/16 of a half circle.
inline constexpr int PanBits = 4;

// Differences can lead below index 0.
inline constexpr int MinScaleFactorIndex = -6;

template <class T>
using PerChannelAndBand = MPC::PerChannel<MPC::PerBand<T>>;

using ScaleFactorIndices = std::array<int8_t, MPC::BlockCount>;
using QuantizedSamples = std::array<int32_t, MPC::BandSamples>;

struct CodedFrame {
  PerChannelAndBand<int> Resolution{};
  MPC::PerBand<int> MidSide{};  // 0 for left and right; beside a rebuilt channel, the pan position
  PerChannelAndBand<ScaleFactorIndices> ScaleFactors{};  // the last ones sent for each band
  PerChannelAndBand<QuantizedSamples> Samples{};         // stale where a band has none
};

constexpr bool HasSamples(int resolution) {
  return resolution > 0 || resolution == MPC::NoiseResolution;
}

constexpr bool IsRebuilt(int resolution) { return resolution <= RebuiltResolution; }

}  // namespace tonvert::MPC_DECODER
