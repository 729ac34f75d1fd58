#pragma once

#include <optional>
#include <vector>

#include "codecs/aac/aac_config.h"
#include "codecs/aac/faad_decoder.h"
#include "core/scanning_decoder.h"

namespace tonvert::AAC_DECODER {

struct AacDecoderParams {
  int32_t Channels = 0;
  int32_t SampleRate = 0;
  ByteView AudioSpecificConfig{};
};

// A running estimate of the bit rate, renewed about once a second.
class BitrateEstimate {
 public:
  void AddFrame(size_t size);
  double BitsPerSecond() const { return m_Kilobits * 1000; }

 private:
  uint64_t m_Frames = 0;
  uint64_t m_Bytes = 0;
  int m_FramesSinceRenewal = 0;
  double m_Kilobits = 0;
};

// Decodes AAC, with SBR and parametric stereo, to 16-bit PCM. Audio with ADTS or ADIF headers
// describes itself; any other is taken as raw frames of the AudioSpecificConfig, if that is usable.
// Each byte skipped in the search for a frame counts as an error frame.
//
// A raw frame does not state its size, so it waits until the largest one possible would be whole.
class CAACDecoder final : public ScanningDecoder {
 public:
  explicit CAACDecoder(const AacDecoderParams& params);

  void DecodeLast(ByteView rest, DecodedPcm& pcm) override;
  DecoderInfo Info() const override;

 private:
  size_t Step(ByteView input, bool isLast, DecodedPcm& pcm) override;
  size_t StepAdts(const AdtsHeader& header, ByteView input, bool isLast, DecodedPcm& pcm);
  size_t StepAdif(ByteView input, bool isLast);
  size_t StepRaw(ByteView input, bool isLast, DecodedPcm& pcm);
  bool MayStartRawFrame(uint8_t byte) const;
  size_t AcceptFrame(size_t size, size_t rawBlocks);
  size_t RejectFrame();
  size_t SkipByte();

  std::vector<uint8_t> m_RawSetup;  // an AudioSpecificConfig or an ADIF header; may be empty
  std::optional<FaadDecoder> m_Faad;
  std::optional<AacConfig> m_AdtsConfig;  // what m_Faad is for, unless for raw frames
  bool m_IsAdtsStream = false;
  bool m_InSync = true;
  uint8_t m_RawFrameStart = 0;
  int64_t m_FailedRawFrames = 0;  // since the last PCM
  int64_t m_NextRawTry = 0;       // as a count of skipped bytes

  PcmFormat m_Format;
  BitrateEstimate m_Bitrate;
  int64_t m_SkippedBytes = 0;
};

}  // namespace tonvert::AAC_DECODER
