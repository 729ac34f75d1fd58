// The format has one layout for each number of channels, and no way to name another. To keep audio
// of another layout lossless, its channels are stored as they come, and each packet is marked in a
// field that decoders pass over: the instance of its first element. Other programs then get the
// same samples in the same order, under the format's names for the speakers.
#pragma once

#include <cstdint>

namespace tonvert::APPLE_LOSSLESS {

// The bits to set in a packet's first byte for the layout `mask`; 0 where it has no mark.
uint8_t LayoutMarkOf(uint32_t mask);

// The layout of so many channels that a packet's first byte is marked with; 0 where there is none.
uint32_t MarkedLayoutOf(uint8_t firstByte, int channels);

}  // namespace tonvert::APPLE_LOSSLESS
