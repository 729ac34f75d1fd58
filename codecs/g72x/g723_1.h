#pragma once

#include "codecs/avcodec/av_decoder.h"
#include "core/block_decoder.h"

namespace tonvert::G723_1_CODEC {

// Decodes G.723.1. Each frame has its type in its first byte, and gives 240 samples at 8000 Hz.
class CG723_1 final : public BlockDecoder {
 public:
  CG723_1();

 private:
  size_t BlockBytes(uint8_t firstByte) const override;
  void DecodeBlock(ByteView frame, DecodedPcm& pcm) override { m_Decoder.Decode(frame, pcm); }

  AvDecoder m_Decoder;
};

}  // namespace tonvert::G723_1_CODEC
