#pragma once

#include "codecs/avcodec/av_decoder.h"
#include "core/scanning_decoder.h"

namespace tonvert::MLP_DECODER {

// Decodes Meridian Lossless Packing to 16-bit PCM, or to 24-bit where the stream has more than 16.
// After an access unit that it rejects, it goes on at the next major sync.
class CMlpDecoder final : public ScanningDecoder {
 public:
  DecoderInfo Info() const override;

 private:
  size_t Step(ByteView input, bool isLast, DecodedPcm& pcm) override;

  AvDecoder m_Decoder{{.Codec = "mlp"}};
  bool m_InSync = false;
};

}  // namespace tonvert::MLP_DECODER
