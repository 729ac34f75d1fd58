#pragma once

#include <tonvert4/formats.h>

#include <cstdint>

#include "core/wave_format.h"

namespace tonvert {

struct G72xParams {
  CodecType Type = CodecType::G726;  // G721, G723 or G726
  int32_t SampleRate = 8000;
  int32_t BitsPerCode = 5;

  // Whether the type has a coder for the width.
  constexpr bool IsValid() const {
    if (Type == CodecType::G721) return BitsPerCode == 4;
    if (Type == CodecType::G723) return BitsPerCode == 3 || BitsPerCode == 5;
    return BitsPerCode >= 2 && BitsPerCode <= 5;
  }

  // G.721 has one width, whatever its header says.
  static G72xParams FromHeader(CodecType type, const WaveFormat& header) {
    return {type, header.SampleRate(), type == CodecType::G721 ? 4 : header.wBitsPerSample};
  }
};

}  // namespace tonvert
