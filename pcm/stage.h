// What the stages of the conversion have in common.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <type_traits>

#include "core/grow_buffer.h"
#include "core/pcm_format.h"

namespace tonvert::PCM_CODEC {

// With the block that ends a stream, a stage also gives up what it holds.
enum class Stream { GoesOn, Ends };

template <class T>
using PerChannel = std::array<T, MaxChannels>;

// The stages work through a block in tiles, which stay in the cache however long the block is.
inline constexpr size_t TileFrames = 256;
using Tile = std::array<double, TileFrames>;

// Calls visit(first, count) for each tile of a block of `frames` sample frames.
template <std::invocable<size_t, size_t> Visit>
void ForEachTile(size_t frames, Visit visit) {
  for (size_t first = 0; first < frames; first += TileFrames) {
    visit(first, std::min(TileFrames, frames - first));
  }
}

inline size_t CountFrames(const PcmFormat& format, ByteView pcm) {
  return pcm.size() / format.FrameBytes();
}

inline ByteView FramesOf(const PcmFormat& format, ByteView pcm, size_t first, size_t count) {
  return pcm.subspan(first * format.FrameBytes(), count * format.FrameBytes());
}

// Adds sample frames for the caller to fill. No count is so large that its size wraps.
inline std::span<uint8_t> ExtendFrames(GrowBuffer& buffer, const PcmFormat& format,
                                       uint64_t frames) {
  constexpr uint64_t TooMany = uint64_t{GrowBuffer::MaxSize} + 1;
  return buffer.Extend(std::min(frames, TooMany) * format.FrameBytes());
}

// Calls `work` with the channel count, as a constant for mono and stereo: a loop over interleaved
// samples vectorises only when its stride is known.
template <class Work>
void WithChannelCount(int channels, Work&& work) {
  if (channels == 1) return work(std::integral_constant<size_t, 1>{});
  if (channels == 2) return work(std::integral_constant<size_t, 2>{});
  return work(static_cast<size_t>(channels));
}

}  // namespace tonvert::PCM_CODEC
