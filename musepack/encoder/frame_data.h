// What the stages of the encoder hand to each other. Values are stored with the band last, so that
// a loop over the bands fills vector registers even where each band needs its samples in order.
#pragma once

#include <array>
#include <cstdint>

#include "core/pcm_format.h"
#include "musepack/frame_format.h"

namespace tonvert::MPC_ENCODER {

using namespace MPC;

inline constexpr double SampleRate = CdFormat.SampleRate;

// One channel's input in 16-bit units: the end of the previous frame, then this frame.
inline constexpr int HistorySamples = 640;
inline constexpr int InputWindowSamples = HistorySamples + FrameSamples;
using InputWindow = std::array<float, InputWindowSamples>;

using SubbandSamples = std::array<PerBand<float>, BandSamples>;

// The model's spectrum has 16 lines in each band. Noise is shaped in the lower half of the bands.
inline constexpr int BandLines = 16;
inline constexpr int ShapedBandCount = 16;

// A threshold so high that its signal needs no bits. Below quality 3, mid or side is given up with
// it.
inline constexpr float MidSideCeiling = 1e18f;

// How much noise one signal hides.
struct Masking {
  PerBand<float> Smr{};  // signal-to-mask ratio of powers; a band below 1 needs no bits
  std::array<std::array<float, BandLines>, ShapedBandCount> LineThreshold{};
};

struct StereoMasking {
  PerChannel<Masking> LeftRight;
  PerChannel<Masking> MidSide;
};

using ScaleFactorIndices = std::array<uint8_t, BlockCount>;

// In a band whose mid/side flag is set, the two channels hold mid and side.
struct CodedChannel {
  PerBand<int32_t> Resolution{};
  PerBand<ScaleFactorIndices> ScaleFactorIndex{};
  std::array<PerBand<int32_t>, BandSamples> QuantizedSample{};  // QuantizerOffset stands for zero
};

struct CodedFrame {
  PerBand<bool> MidSide{};
  PerChannel<CodedChannel> Channels;
};

}  // namespace tonvert::MPC_ENCODER
