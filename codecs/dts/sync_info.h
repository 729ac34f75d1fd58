// The start of a DTS core frame, in words of 14 or 16 bits and of either byte order.
#pragma once

#include <optional>

#include "core/bytes.h"

namespace tonvert::DTS_DECODER {

struct SyncInfo {
  static constexpr size_t HeaderSize = 14;

  size_t FrameSize;  // in bytes of the stream, whatever its words
  double Bitrate;    // bit/s

  // Nothing unless a sound header stands at the front of `bytes`.
  static std::optional<SyncInfo> Read(std::span<const uint8_t, HeaderSize> bytes);
};

// The size of the junk at the front of `bytes`, up to where a frame could start.
size_t JunkBeforeSync(ByteView bytes);

}  // namespace tonvert::DTS_DECODER
