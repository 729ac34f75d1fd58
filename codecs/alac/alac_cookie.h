#pragma once

#include <vector>

#include "core/bytes.h"

namespace tonvert::APPLE_LOSSLESS {

// The set-up of a stream, which travels behind the chunk header. The defaults are the encoder's.
struct AlacCookie {
  uint32_t FrameLength = 4096;
  uint8_t BitsPerSample = 16;
  uint8_t RiceHistoryMultiplier = 40;
  uint8_t RiceInitialHistory = 10;
  uint8_t RiceLimit = 14;
  uint8_t Channels = 0;
  int32_t SampleRate = 0;

  // Reads the end of `bytes`, whatever atom headers stand in front. Throws FormatError for a
  // stream that cannot be decoded.
  static AlacCookie Parse(ByteView bytes);

  // The payload of the configuration atom: 28 bytes.
  std::vector<uint8_t> Bytes() const;

  // The format's speakers for this number of channels.
  uint32_t ChannelMask() const;

  bool IsValid() const;
};

}  // namespace tonvert::APPLE_LOSSLESS
