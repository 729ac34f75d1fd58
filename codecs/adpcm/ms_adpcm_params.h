#pragma once

#include <array>
#include <cstdint>

#include "core/pcm_format.h"

namespace tonvert {

// The weights, in 256ths, of the newer and the older of the two previous samples.
struct MsAdpcmPredictor {
  int16_t Coef1;
  int16_t Coef2;
};

inline constexpr std::array<MsAdpcmPredictor, 7> MsAdpcmPredictors = {
    {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}}};

struct MsAdpcmParams {
  static constexpr int MaxChannels = 2;
  static constexpr int HeaderBytesPerChannel = 7;

  int32_t SampleRate = 44100;
  int32_t Channels = 2;
  int32_t GivenBlockAlign = 0;  // 0 leaves the choice to the sample rate

  constexpr int64_t BlockAlign() const {
    if (GivenBlockAlign != 0) return GivenBlockAlign;
    return int64_t{SampleRate < 12000 ? 256 : SampleRate < 33000 ? 512 : 1024} * Channels;
  }

  // For each channel, in so many bytes of a block: the header's two samples, and one a code.
  constexpr int64_t SamplesIn(int64_t bytes) const {
    const int64_t codeBytes = bytes - int64_t{HeaderBytesPerChannel} * Channels;
    return Channels > 0 && codeBytes >= 0 ? 2 + codeBytes * 2 / Channels : 0;
  }

  constexpr int64_t SamplesPerBlock() const { return SamplesIn(BlockAlign()); }

  constexpr PcmFormat Format() const { return {SampleRate, Channels}; }

  constexpr bool IsValid() const {
    return Format().IsValid() && Channels <= MaxChannels && SamplesPerBlock() > 0;
  }
};

}  // namespace tonvert
