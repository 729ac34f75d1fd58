#pragma once

#include <tonvert4/formats.h>

#include <cstdint>

namespace tonvert {

struct G72xParams {
  CodecType Type = CodecType::G726;  // G721, G723 or G726
  int32_t SampleRate = 8000;
  int32_t BitsPerCode = 5;
};

}  // namespace tonvert
