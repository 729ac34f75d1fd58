#pragma once

#include "codecs/ac3/ac3_params.h"
#include "codecs/avcodec/av_encoder.h"
#include "core/encoder.h"

namespace tonvert::AC3_ENCODER {

// Encodes 1 to 6 channels at 32000, 44100 or 48000 Hz and one of the format's bit rates, which is
// raised where it gives a channel less than 16 kbit/s. The coding mode follows the channel mask; a
// mask that no mode has gives way to the nearest that one has.
class CAc3Encoder final : public Encoder {
 public:
  explicit CAc3Encoder(const Ac3EncoderParams& params);

  // The settings as they are really coded.
  const Ac3EncoderParams& Params() const { return m_Params; }

  PcmFormat InputFormat() const override { return m_Encoder.Format(); }
  size_t FrameLength() const override { return m_Encoder.FrameLength(); }
  size_t Encode(ByteView pcm, GrowBuffer& output) override;
  AfterFlush Flush(ByteView rest, GrowBuffer& output) override;

 private:
  Ac3EncoderParams m_Params;
  AvEncoder m_Encoder;
  bool m_HoldsSamples = false;
};

}  // namespace tonvert::AC3_ENCODER
