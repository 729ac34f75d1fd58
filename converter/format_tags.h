// Which codec a wave format stands for.
#pragma once

#include <tonvert4/formats.h>

#include "core/wave_format.h"

namespace tonvert {

// Headers hold bytes a second, settings kbit/s.
inline constexpr int BytesPerKilobit = 125;

inline int32_t KilobitsOf(const WaveFormat& format) {
  return static_cast<int32_t>(format.nAvgBytesPerSec / BytesPerKilobit);
}

// Both give CodecType::Acm for a format that no codec of ours claims.
CodecType DecoderTypeOf(const WaveFormat& header);
CodecType EncoderTypeOf(const WaveFormat& format);

}  // namespace tonvert
