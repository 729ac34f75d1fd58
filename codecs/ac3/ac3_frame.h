// The syncframes of AC-3 (ATSC A/52) and of its extension E-AC-3.
#pragma once

#include <array>
#include <optional>

#include "core/bytes.h"

namespace tonvert {

// In kbit/s, by half the frame size code.
inline constexpr std::array<int32_t, 19> Ac3Bitrates = {
    32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 448, 512, 576, 640};

struct Ac3FrameHeader {
  static constexpr size_t Size = 8;

  size_t FrameSize = 0;
  bool IsMainProgram = true;  // not a dependent frame, nor one of a further substream

  // `bytes` hold at least Size. Nothing unless they start with a valid header.
  static std::optional<Ac3FrameHeader> Parse(ByteView bytes);
};

bool HasValidAc3Crc(ByteView frame);

}  // namespace tonvert
