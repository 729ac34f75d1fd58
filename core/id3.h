// ID3v2 tags, which stand in front of streams of many formats. Their pictures can look like frames.
#pragma once

#include <optional>

#include "core/bytes.h"

namespace tonvert {

inline constexpr size_t Id3HeaderSize = 10;

// The whole size of the tag that `bytes` start with. Nothing unless they hold its header.
inline std::optional<size_t> Id3TagSize(ByteView bytes) {
  constexpr uint8_t HasFooter = 0x10;
  if (bytes.size() < Id3HeaderSize || !StartsWith(bytes, "ID3")) return std::nullopt;
  const uint8_t version = bytes[3];
  if (version < 2 || version > 4) return std::nullopt;

  size_t bodySize = 0;
  for (const uint8_t sevenBits : bytes.subspan(6, 4)) {
    if (sevenBits > 0x7F) return std::nullopt;
    bodySize = bodySize << 7 | sevenBits;
  }
  return bodySize + (bytes[5] & HasFooter ? 2 : 1) * Id3HeaderSize;
}

}  // namespace tonvert
