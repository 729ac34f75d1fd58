// One channel of integer PCM as doubles. The values are signed and in the samples' own units,
// except that 24-bit samples have the scale of 32-bit ones.
#pragma once

#include <span>

#include "core/bytes.h"
#include "core/pcm_format.h"

namespace tonvert::PCM_CODEC {

// The value of one step of a sample.
constexpr double StepSize(int bits) { return bits == 24 ? 256 : 1; }

// The largest value. The smallest is -FullScale - 1.
constexpr double FullScale(int bits) {
  return static_cast<double>(int64_t{1} << (bits - 1)) * StepSize(bits) - 1;
}

// Fills `values` from the sample frames at `pcm`.
void ReadChannel(const PcmFormat& format, const uint8_t* pcm, int channel,
                 std::span<double> values);

// Stores `values`, saturated and truncated, in the sample frames at `pcm`.
void WriteChannel(const PcmFormat& format, std::span<const double> values, int channel,
                  uint8_t* pcm);

}  // namespace tonvert::PCM_CODEC
