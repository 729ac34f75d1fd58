#pragma once

#include <span>

#include "codecs/lpcm/lpcm_params.h"
#include "core/decoder.h"
#include "core/encoder.h"

namespace tonvert {

// PCM that is stored in another order than WAVE's.
//
// Big-endian PCM has 8, 16, 24 or 32 bits, and an order of its own for 5.1, 7.0 and 7.1 channels.
// Only the order differs: 8-bit samples keep their zero at 128.
//
// DVD LPCM has 16, 20 or 24 bits. Above 16 it is stored in groups of two frames, so a stream of an
// odd length gains one silent frame. The PCM side of 20 bits has 24, of which the lowest four are
// not stored.
class CLpcmConvert final : public Decoder, public Encoder {
 public:
  // Refuses any other depth.
  explicit CLpcmConvert(const LpcmParams& params);

  size_t Decode(ByteView input, DecodedPcm& pcm) override;
  DecoderInfo Info() const override;

  PcmFormat InputFormat() const override { return m_Format; }
  size_t FrameLength() const override;
  size_t Encode(ByteView pcm, GrowBuffer& output) override;

 private:
  bool IsGrouped() const { return m_Type == CodecType::Lpcm && m_StoredBits > 16; }
  size_t PcmBytesPerGroup() const { return FrameLength() * m_Format.FrameBytes(); }
  size_t StoredBytesPerGroup() const {
    return FrameLength() * m_Format.Channels * m_StoredBits / 8;
  }

  CodecType m_Type;
  int m_StoredBits;
  PcmFormat m_Format;
  std::span<const uint8_t> m_WavePositions;  // by stored channel; empty where they keep their order
};

}  // namespace tonvert
