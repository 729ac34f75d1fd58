#pragma once

#include "codecs/avcodec/av_decoder.h"
#include "core/block_decoder.h"

namespace tonvert::QCELP_CODEC {

// Decodes QCELP-13 packets: a rate byte, then the payload of that rate. A packet without a payload
// gives no samples, and a byte that names no rate is skipped.
class CQcelpCodec final : public BlockDecoder {
 public:
  explicit CQcelpCodec(int32_t sampleRate);

 private:
  size_t BlockBytes(uint8_t rateByte) const override;
  void DecodeBlock(ByteView packet, DecodedPcm& pcm) override;

  AvDecoder m_Decoder;
  DecodedPcm m_Discarded;
};

}  // namespace tonvert::QCELP_CODEC
