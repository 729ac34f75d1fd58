#pragma once

#include "codecs/aac/aac_config.h"
#include "codecs/aac/aac_params.h"
#include "codecs/avcodec/av_encoder.h"
#include "core/encoder.h"

namespace tonvert::AAC_ENCODER {

// Encodes Main, LC or LTP frames, raw or with ADTS headers, at one of the format's sample rates.
// 2.1 and quad keep their speakers. Otherwise 1 to 8 channels get the standard layout for their
// number; seven have none, and become 7.1.
class CAACEncoder final : public Encoder {
 public:
  explicit CAACEncoder(const AacEncoderParams& params);

  // The settings as they are really coded, with their AudioSpecificConfig.
  const AacEncoderParams& Params() const { return m_Params; }

  PcmFormat InputFormat() const override { return m_Encoder.Format(); }
  size_t FrameLength() const override { return m_Encoder.FrameLength(); }
  size_t Encode(ByteView pcm, GrowBuffer& output) override;
  AfterFlush Flush(ByteView rest, GrowBuffer& output) override;

 private:
  void AppendFrame(ByteView frame, GrowBuffer& output) const;

  AacEncoderParams m_Params;
  AvEncoder m_Encoder;
};

}  // namespace tonvert::AAC_ENCODER
