// The storage format of both bands (RFC 4867, section 5): a frame is a table-of-contents byte, then
// the packed bits of its type.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tonvert {

// Types from 0 up are the speech modes. The next one is a silence descriptor.
inline constexpr int AmrSpeechLost = 14;  // wide band only
inline constexpr int AmrNoData = 15;

// A frame is started once there is more of the stream than its first byte.
inline constexpr size_t AmrBytesToStart = 2;

struct AmrToc {
  static constexpr int TypeShift = 3;
  static constexpr uint8_t GoodBit = 0x4;

  uint8_t Byte;

  static constexpr AmrToc Of(int type) {
    return {static_cast<uint8_t>(type << TypeShift | GoodBit)};
  }

  constexpr int Type() const { return Byte >> TypeShift & 0xF; }
  constexpr bool IsGood() const { return (Byte & GoodBit) != 0; }
};

}  // namespace tonvert
