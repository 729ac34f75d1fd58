#pragma once

#include "codecs/alac/alac_cookie.h"
#include "codecs/alac/alac_params.h"
#include "codecs/avcodec/av_encoder.h"
#include "core/encoder.h"

namespace tonvert::APPLE_LOSSLESS {

// Encodes 16-bit PCM of 1 to 8 channels, in the format's layout for their number or in an offered
// one that has a mark. Every packet holds 4096 sample frames but the last, which ends with the
// stream.
class CAppleLosslessEncoder final : public Encoder {
 public:
  explicit CAppleLosslessEncoder(const AlacParams& params);

  // The settings with their cookie.
  AlacParams Params() const { return {m_Cookie.SampleRate, m_Cookie.Channels, m_Cookie.Bytes()}; }

  PcmFormat InputFormat() const override { return m_Format; }
  void OfferChannelMask(uint32_t mask) override;
  size_t Encode(ByteView pcm, GrowBuffer& output) override;
  AfterFlush Flush(ByteView rest, GrowBuffer& output) override;

 private:
  void AppendPacket(ByteView packet, GrowBuffer& output) const;

  AlacCookie m_Cookie;
  AvEncoder m_Encoder;
  PcmFormat m_Format = m_Encoder.Format();
};

}  // namespace tonvert::APPLE_LOSSLESS
