// Access to interleaved little-endian PCM.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "core/bytes.h"

namespace tonvert {

// The whole samples in `pcm`, which must be aligned for T, as PCM between the stages always is.
template <class T>
std::span<const T> AsSamples(ByteView pcm) {
  return {reinterpret_cast<const T*>(pcm.data()), pcm.size() / sizeof(T)};
}

// One integer sample as a signed value in its own units. Stored 8-bit samples have their zero at
// 128. Store keeps the low bits: a value that may be out of range goes through Saturate first.
template <int Bits>
struct Sample {
  static_assert(Bits == 8 || Bits == 16 || Bits == 24 || Bits == 32);

  static constexpr size_t Bytes = Bits / 8;
  static constexpr int32_t Max = static_cast<int32_t>((int64_t{1} << (Bits - 1)) - 1);
  static constexpr int32_t Min = -Max - 1;

  static int32_t Load(const uint8_t* from) {
    if constexpr (Bits == 8) return from[0] - 128;
    if constexpr (Bits == 16) return LoadLe<int16_t>(from);
    if constexpr (Bits == 24) return LoadLe<uint16_t>(from) | static_cast<int8_t>(from[2]) << 16;
    if constexpr (Bits == 32) return LoadLe<int32_t>(from);
  }

  static void Store(uint8_t* to, int32_t value) {
    if constexpr (Bits == 8) {
      to[0] = static_cast<uint8_t>(value + 128);
    } else if constexpr (Bits == 16) {
      StoreLe<int16_t>(to, static_cast<int16_t>(value));  // a partial copy would not vectorise
    } else {
      std::memcpy(to, &value, Bytes);
    }
  }

  template <std::integral T>
  static constexpr int32_t Saturate(T value) {
    return static_cast<int32_t>(std::clamp<T>(value, Min, Max));
  }
};

// Calls `work` with the Sample<bits> of a valid PCM depth, so that a loop inside `work` is compiled
// once for each depth and tests none.
template <class Work>
decltype(auto) WithSampleType(int bits, Work&& work) {
  if (bits == 8) return work(Sample<8>{});
  if (bits == 16) return work(Sample<16>{});
  if (bits == 24) return work(Sample<24>{});
  return work(Sample<32>{});
}

// Scales full scale 1.0 to 32767 and truncates. What is not a number becomes silence.
inline int16_t FloatTo16(float sample) {
  const float limited = sample == sample ? std::min(std::max(sample, -1.0f), 1.0f) : 0.0f;
  return static_cast<int16_t>(limited * 32767.0f);
}

}  // namespace tonvert
