#pragma once

#include <cstdint>

namespace tonvert {

// The encoder always codes 44100 Hz stereo.
struct MpcEncoderParams {
  float Quality = 5.0f;          // 0 to 10
  int32_t NominalBitrate = 160;  // kbit/s; for the header and the description only
};

}  // namespace tonvert
