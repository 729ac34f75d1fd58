/*
 * Reads and builds wave headers, and converts between them and PcmFormat. Both parsers copy the
 * fixed fields in one piece and leave the extension to Extend, so that cbSize counts only bytes
 * that are really held. The channel mask and sub-format are reached only through IsExtensible,
 * which wants the tag and an extension long enough for both.
 */
#include "core/wave_format.h"

#include <algorithm>

namespace tonvert {
namespace {

// The extension of WAVEFORMATEXTENSIBLE: valid bits, channel mask, sub-format.
constexpr size_t ChannelMaskOffset = 2;
constexpr size_t SubFormatOffset = 6;
constexpr size_t ExtensibleSize = SubFormatOffset + sizeof(SubFormat);

constexpr size_t ExtensionSizeOffset = offsetof(WaveFormat, cbSize);

bool IsExtensible(const WaveFormat& format) {
  return format.wFormatTag == WaveTag::Extensible && format.cbSize >= ExtensibleSize;
}

}  // namespace

std::optional<WaveFormat> WaveFormat::Parse(ByteView bytes) {
  const std::optional<WaveFormat> format = ParseTruncated(bytes);
  // An extension cut short by the end of the input or by MaxExtensionSize leaves cbSize below the
  // declared size, and is refused here.
  if (format && format->cbSize == LoadLe<uint16_t>(&bytes[ExtensionSizeOffset])) return format;
  return std::nullopt;
}

std::optional<WaveFormat> WaveFormat::ParseTruncated(ByteView bytes) {
  if (bytes.size() < FixedSize) return std::nullopt;
  WaveFormat format;
  // Stops before cbSize, which must still be 0 when Extend starts to count.
  std::memcpy(static_cast<void*>(&format), bytes.data(), ExtensionSizeOffset);
  const size_t declared = LoadLe<uint16_t>(&bytes[ExtensionSizeOffset]);
  format.Extend(bytes.subspan(FixedSize, std::min(declared, bytes.size() - FixedSize)));
  return format;
}

WaveFormat WaveFormat::FromPlainPcm(const PcmFormat& pcm) {
  WaveFormat format{.wFormatTag = pcm.IsFloat ? WaveTag::Float : WaveTag::Pcm,
                    .nChannels = ToField<uint16_t>(pcm.Channels),
                    .nSamplesPerSec = ToField<uint32_t>(pcm.SampleRate),
                    .wBitsPerSample = ToField<uint16_t>(pcm.BitsPerSample)};
  // Stereo 16-bit at 44100 Hz gives 2 * 16 / 8 = 4 bytes a block and 4 * 44100 = 176400 a second.
  format.nBlockAlign = ToField<uint16_t>(int64_t{format.nChannels} * format.wBitsPerSample / 8);
  format.nAvgBytesPerSec = ToField<uint32_t>(int64_t{format.nBlockAlign} * pcm.SampleRate);
  return format;
}

WaveFormat WaveFormat::FromPcm(const PcmFormat& pcm) {
  WaveFormat format = FromPlainPcm(pcm);
  const WaveTag tag = format.wFormatTag;
  const uint32_t mask = pcm.Normalized().ChannelMask;
  if (pcm.Channels > 2 || static_cast<int32_t>(mask) > 0x3) {
    format.wFormatTag = WaveTag::Extensible;
    // The widths and order of the arguments make the layout: 2 bytes of valid bits, 4 of mask,
    // then the sub-format at offset 6, for a cbSize of 22.
    format.Extend(format.wBitsPerSample, mask);
    format.Extend(SubFormatOf(tag));
  }
  return format;
}

void WaveFormat::Extend(ByteView bytes) {
  const size_t count = std::min(bytes.size(), MaxExtensionSize - cbSize);
  std::ranges::copy(bytes.first(count), &ExtensionBytes[cbSize]);
  cbSize = static_cast<uint16_t>(cbSize + count);
}

uint32_t WaveFormat::ChannelMask() const {
  return IsExtensible(*this) ? ExtensionAt<uint32_t>(ChannelMaskOffset) : 0;
}

SubFormat WaveFormat::GetSubFormat() const {
  return IsExtensible(*this) ? ExtensionAt<SubFormat>(SubFormatOffset) : SubFormat{};
}

void WaveFormat::SetChannelMask(uint32_t mask) {
  if (IsExtensible(*this)) StoreLe<uint32_t>(&ExtensionBytes[ChannelMaskOffset], mask);
}

PcmFormat WaveFormat::ToPcm() const {
  return {SampleRate(), nChannels, wBitsPerSample, ChannelMask(), wFormatTag == WaveTag::Float};
}

}  // namespace tonvert
