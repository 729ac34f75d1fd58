#pragma once

#include "core/block_decoder.h"
#include "core/block_encoder.h"
#include "core/c_handle.h"

extern "C" {
#include <bcg729/decoder.h>
#include <bcg729/encoder.h>
}

namespace tonvert {

// G.729 Annex A: frames of 10 bytes and 80 samples, all of them speech.
class CG729 final : public BlockDecoder, public BlockEncoder {
 public:
  explicit CG729(int32_t sampleRate);

 private:
  void DecodeBlock(ByteView frame, DecodedPcm& pcm) override;
  void EncodeBlock(std::span<const int16_t> samples, GrowBuffer& output) override;

  CHandle<bcg729DecoderChannelContextStruct, closeBcg729DecoderChannel> m_Decoder;
  CHandle<bcg729EncoderChannelContextStruct, closeBcg729EncoderChannel> m_Encoder;
};

}  // namespace tonvert
