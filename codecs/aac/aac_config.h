// What a decoder must know of a stream, and the two forms that it travels in: an
// AudioSpecificConfig beside raw frames, or an ADTS header in front of each frame.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "codecs/aac/aac_params.h"
#include "core/bytes.h"

namespace tonvert {

inline constexpr std::array<int32_t, 12> AacSampleRates = {96000, 88200, 64000, 48000, 44100, 32000,
                                                           24000, 22050, 16000, 12000, 11025, 8000};

// The index of the nearest of AacSampleRates.
uint32_t AacRateIndexOf(int32_t sampleRate);

// The speakers of the standard configuration with so many channels; 0 where there is none.
uint32_t AacChannelMaskOf(int32_t channels);

struct AacConfig {
  AacObjectType ObjectType{};
  uint32_t RateIndex = 0;
  uint32_t ChannelConfiguration = 0;  // 0 leaves the layout to the stream

  // `channels` is that of a standard configuration.
  static AacConfig For(AacObjectType objectType, int32_t sampleRate, int32_t channels);

  // From the start of an AudioSpecificConfig, unchecked.
  static AacConfig Parse(ByteView audioSpecificConfig);

  // As an AudioSpecificConfig.
  std::vector<uint8_t> Bytes() const;

  bool operator==(const AacConfig&) const = default;
};

// A program config element, which names a layout that no standard configuration has.
class AacProgram {
 public:
  static constexpr size_t Size = 7;

  // Whether `mask` is 2.1 or quad, the two that can be made.
  static bool CanName(uint32_t mask);

  AacProgram(const AacConfig& config, uint32_t mask);

  // As it follows the configuration's bytes, and as it starts a frame.
  std::array<uint8_t, Size> ConfigBytes() const;
  std::array<uint8_t, Size> FrameBytes() const;

 private:
  uint64_t m_Fields;
};

struct AdtsHeader {
  static constexpr size_t Size = 7;
  static constexpr size_t CrcSize = 2;

  AacMpegVersion MpegVersion{};
  AacConfig Config;
  size_t FrameSize = 0;  // with the header
  size_t RawBlocks = 1;
  bool HasCrc = false;

  // Nothing unless `bytes` start with a valid header.
  static std::optional<AdtsHeader> Parse(ByteView bytes);

  // With CRCs, the header is followed by the later blocks' positions and a CRC. Several blocks each
  // end with another.
  size_t FirstBlockOffset() const { return Size + (HasCrc ? RawBlocks * CrcSize : 0); }
  size_t BytesBetweenBlocks() const { return HasCrc ? CrcSize : 0; }

  std::array<uint8_t, Size> Bytes() const;
};

}  // namespace tonvert
