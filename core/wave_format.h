#pragma once

#include <tonvert4/formats.h>

#include <array>
#include <cstdint>
#include <optional>

#include "core/bytes.h"
#include "core/pcm_format.h"

namespace tonvert {

// The sub-format GUID of an extensible header, as it is stored.
using SubFormat = std::array<uint8_t, 16>;

// The sub-format that stands for a format tag, such as KSDATAFORMAT_SUBTYPE_PCM.
constexpr SubFormat SubFormatOf(WaveTag tag) {
  const auto low = static_cast<uint8_t>(tag);
  const auto high = static_cast<uint8_t>(static_cast<uint16_t>(tag) >> 8);
  return {low, high, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
}

// A WAVEFORMATEX with room for its extension, laid out as at the head of a chunk.
struct WaveFormat {
  static constexpr size_t FixedSize = 18;
  static constexpr size_t MaxExtensionSize = 341;

  WaveTag wFormatTag = WaveTag::Unknown;
  uint16_t nChannels = 0;
  uint32_t nSamplesPerSec = 0;
  uint32_t nAvgBytesPerSec = 0;
  uint16_t nBlockAlign = 0;
  uint16_t wBitsPerSample = 0;
  uint16_t cbSize = 0;
  std::array<uint8_t, MaxExtensionSize + 1> ExtensionBytes{};  // zero from cbSize on

  // The header at the front of `bytes`; nothing when it does not fit them or this record.
  static std::optional<WaveFormat> Parse(ByteView bytes);

  // As Parse, but an extension that does not fit is cut to what does.
  static std::optional<WaveFormat> ParseTruncated(ByteView bytes);

  // A header without extension, which names no speakers.
  static WaveFormat FromPlainPcm(const PcmFormat& pcm);

  // Plain PCM where that says it all, otherwise WAVEFORMATEXTENSIBLE.
  static WaveFormat FromPcm(const PcmFormat& pcm);

  ByteView Bytes() const { return {reinterpret_cast<const uint8_t*>(this), FixedSize + cbSize}; }
  ByteView Extension() const { return Bytes().subspan(FixedSize); }

  // The value at `offset` in the extension. Bytes beyond cbSize read as 0.
  template <class T>
  T ExtensionAt(size_t offset) const {
    return LoadLe<T>(&ExtensionBytes[offset]);
  }

  // Lengthens the extension, as far as there is room.
  void Extend(ByteView bytes);

  template <std::integral... Values>
  void Extend(Values... values) {
    (Extend(AsBytes(std::span(&values, 1))), ...);
  }

  // A rate of 2^31 or more comes out negative, and so is refused wherever a rate is checked.
  int32_t SampleRate() const { return static_cast<int32_t>(nSamplesPerSec); }

  // The fields of an extensible header; zero for any other.
  uint32_t ChannelMask() const;
  SubFormat GetSubFormat() const;
  void SetChannelMask(uint32_t mask);

  // What the header says of its samples, unchecked.
  PcmFormat ToPcm() const;

  // 16-bit PCM at the header's rate and channel count, as most decoders deliver it; unchecked.
  PcmFormat ToPcm16() const { return {SampleRate(), nChannels}; }

  bool operator==(const WaveFormat&) const = default;
};

static_assert(offsetof(WaveFormat, ExtensionBytes) == WaveFormat::FixedSize);

// A value limited to a header field of type T, so that one out of range cannot wrap into range.
template <std::unsigned_integral T>
constexpr T ToField(int64_t value) {
  constexpr int64_t Max = static_cast<T>(-1);
  return static_cast<T>(value < 0 ? 0 : value > Max ? Max : value);
}

}  // namespace tonvert
