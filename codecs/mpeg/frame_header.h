// The four bytes at the start of every MPEG audio frame.
#pragma once

#include <optional>
#include <span>

#include "core/bytes.h"

namespace tonvert {

enum class MpegVersion { Mpeg1 = 1, Mpeg2 = 2, Mpeg25 = 3 };

// In kbit/s, by a header's index. Index 0 is the free format, which states no bit rate.
std::span<const int> BitratesOf(MpegVersion version, int layer);

// Nothing for a sample rate that no version has.
std::optional<MpegVersion> VersionWithRate(int32_t sampleRate);

class CFrameHeader {
 public:
  static constexpr size_t Size = 4;
  static constexpr uint8_t FirstByte = 0xFF;

  // The header that `bytes` start with. Nothing for reserved values, or for the free format.
  static std::optional<CFrameHeader> Read(ByteView bytes);

  MpegVersion GetVersion() const;
  int GetLayer() const { return 4 - Field(17, 2); }
  int GetBitrate() const;  // kbit/s
  int GetSampleRate() const;
  int GetChannels() const { return Field(6, 2) == 3 ? 1 : 2; }
  bool HasCrc() const { return Field(16, 1) == 0; }

  // The bytes of the whole frame.
  size_t GetFrameSize() const;

  bool HasLayerAndRateOf(const CFrameHeader& other) const {
    return GetLayer() == other.GetLayer() && GetSampleRate() == other.GetSampleRate();
  }
  bool HasFormatOf(const CFrameHeader& other) const {
    return HasLayerAndRateOf(other) && GetChannels() == other.GetChannels();
  }

 private:
  explicit CFrameHeader(uint32_t word) : m_Word(word) {}

  int Field(int lowestBit, int bits) const {
    return static_cast<int>(m_Word >> lowestBit & ((1u << bits) - 1));
  }
  int VersionCode() const { return Field(19, 2); }
  int BitrateIndex() const { return Field(12, 4); }
  int RateIndex() const { return Field(10, 2); }

  uint32_t m_Word;
};

}  // namespace tonvert
