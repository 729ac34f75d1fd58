// Views of bytes, and the integers stored in them.
#pragma once

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>

namespace tonvert {

static_assert(std::endian::native == std::endian::little, "PCM and headers are used in place");

using ByteView = std::span<const uint8_t>;

template <std::integral T>
constexpr T SwapBytes(T value) {
  if constexpr (sizeof(T) == 2) return static_cast<T>(__builtin_bswap16(value));
  if constexpr (sizeof(T) == 4) return static_cast<T>(__builtin_bswap32(value));
  if constexpr (sizeof(T) == 8) return static_cast<T>(__builtin_bswap64(value));
  return value;
}

// The loads and stores work at any alignment.
template <class T>
T LoadLe(const uint8_t* from) {
  T value;
  // NOLINTNEXTLINE(bugprone-sizeof-expression): late binding loads pointers
  std::memcpy(&value, from, sizeof value);
  return value;
}

template <class T>
void StoreLe(uint8_t* to, std::type_identity_t<T> value) {
  std::memcpy(to, &value, sizeof value);
}

template <std::integral T>
T LoadBe(const uint8_t* from) {
  return SwapBytes(LoadLe<T>(from));
}

template <std::integral T>
void StoreBe(uint8_t* to, std::type_identity_t<T> value) {
  StoreLe<T>(to, SwapBytes(value));
}

template <class T, size_t Extent>
ByteView AsBytes(std::span<T, Extent> values) {
  return {reinterpret_cast<const uint8_t*>(values.data()), values.size_bytes()};
}

inline bool StartsWith(ByteView bytes, std::string_view magic) {
  return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

// Calls `visit` with each whole block of `blockSize` bytes, and returns the bytes visited.
template <std::invocable<ByteView> Visit>
size_t ForEachBlock(ByteView bytes, size_t blockSize, Visit visit) {
  size_t done = 0;
  for (; bytes.size() - done >= blockSize; done += blockSize) visit(bytes.subspan(done, blockSize));
  return done;
}

}  // namespace tonvert
