#pragma once

#include <array>
#include <cstdint>

namespace tonvert {

// The weights, in 256ths, of the newer and the older of the two previous samples.
struct MsAdpcmPredictor {
  int16_t Coef1;
  int16_t Coef2;
};

inline constexpr std::array<MsAdpcmPredictor, 7> MsAdpcmPredictors = {
    {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}}};

struct MsAdpcmParams {
  static constexpr int HeaderBytesPerChannel = 7;

  int32_t SampleRate = 44100;
  int32_t Channels = 2;
  int32_t GivenBlockAlign = 0;  // 0 leaves the choice to the sample rate

  constexpr int64_t BlockAlign() const {
    if (GivenBlockAlign != 0) return GivenBlockAlign;
    return int64_t{SampleRate < 12000 ? 256 : SampleRate < 33000 ? 512 : 1024} * Channels;
  }

  // For each channel: the two samples of the block's header, and one for every code.
  constexpr int64_t SamplesPerBlock() const {
    return Channels > 0 ? 2 + BlockAlign() * 2 / Channels - HeaderBytesPerChannel * 2 : 0;
  }
};

}  // namespace tonvert
