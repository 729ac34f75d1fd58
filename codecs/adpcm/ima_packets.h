// The IMA ADPCM packings whose packet is the chunk. Nothing in the stream tells where a packet
// ends, so these alone depend on how the input is cut.
#pragma once

#include "codecs/adpcm/ima_adpcm_params.h"
#include "codecs/adpcm/ima_channel.h"
#include "core/decoder.h"
#include "core/encoder.h"

namespace tonvert {

// Mono packets: the coder's state, the number of samples, then the codes.
class ImaStreamCodec final : public Decoder, public Encoder {
 public:
  explicit ImaStreamCodec(const ImaAdpcmParams& params);

  size_t Decode(ByteView packet, DecodedPcm& pcm) override;
  DecoderInfo Info() const override { return {.Name = ImaAdpcmParams::Name, .Format = m_Format}; }

  PcmFormat InputFormat() const override { return m_Format; }
  size_t Encode(ByteView pcm, GrowBuffer& output) override;

 private:
  PcmFormat m_Format;
  ImaChannel m_Channel;  // the encoder's
};

// The layout of SWF files: one string of bits, with codes of 2 to 5 bits.
class ImaBitPacketDecoder final : public Decoder {
 public:
  explicit ImaBitPacketDecoder(const ImaAdpcmParams& params);

  size_t Decode(ByteView packet, DecodedPcm& pcm) override;
  DecoderInfo Info() const override { return {.Name = ImaAdpcmParams::Name, .Format = m_Format}; }

 private:
  PcmFormat m_Format;
};

}  // namespace tonvert
