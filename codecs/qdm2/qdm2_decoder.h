#pragma once

#include "codecs/avcodec/av_decoder.h"
#include "core/decoder.h"

namespace tonvert::QDM2_DECODER {

// Decodes QDesign Music 2, as packets of one size, to 16-bit PCM. A damaged packet is skipped.
class CQdm2Decoder final : public Decoder {
 public:
  // `extraData` holds the "frma" atom and the "QDCA" atom behind it, which describes the stream.
  explicit CQdm2Decoder(ByteView extraData);

  size_t Decode(ByteView input, DecodedPcm& pcm) override;
  DecoderInfo Info() const override;

 private:
  size_t m_PacketSize;
  AvDecoder m_Decoder;
};

}  // namespace tonvert::QDM2_DECODER
