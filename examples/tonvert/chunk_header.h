// The header that starts every chunk: a WAVEFORMATEX, then its cbSize bytes of extension.
#pragma once

#include <tonvert4/com.h>
#include <tonvert4/formats.h>

#include <cstring>
#include <span>
#include <vector>

namespace tonvert::sample {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

// Half of what an array can hold.
inline constexpr int32_t MaxChunkSize = 1 << 30;

// Chunks and files are little-endian, like every processor that the component runs on. A value
// that `bytes` do not hold reads as 0.
template <class T>
T Load(ByteView bytes, size_t offset = 0) {
  T value{};
  if (offset + sizeof value <= bytes.size()) std::memcpy(&value, &bytes[offset], sizeof value);
  return value;
}

template <class T>
ByteView BytesOf(const T& value) {
  return {reinterpret_cast<const uint8_t*>(&value), sizeof value};
}

inline void Append(Bytes& to, ByteView more) {
  for (const uint8_t byte : more) to.push_back(byte);
}

// Enough for a format whose stream or encoder says the rest.
inline Bytes MakeHeader(WaveTag tag, int32_t rate = 0, int32_t channels = 0, int32_t bits = 0,
                        ByteView extension = {}) {
  WAVEFORMATEX format{};
  format.wFormatTag = static_cast<WORD>(tag);
  format.nChannels = static_cast<WORD>(channels);
  format.nSamplesPerSec = static_cast<DWORD>(rate);
  format.wBitsPerSample = static_cast<WORD>(bits);
  format.cbSize = static_cast<WORD>(extension.size());
  Bytes header;
  Append(header, BytesOf(format));
  Append(header, extension);
  return header;
}

inline WaveTag TagOf(ByteView header) { return Load<WaveTag>(header); }

inline size_t HeaderSize(ByteView chunk) {
  return sizeof(WAVEFORMATEX) + Load<WAVEFORMATEX>(chunk).cbSize;
}

}  // namespace tonvert::sample
