#pragma once

#include "codecs/alac/alac_cookie.h"
#include "codecs/alac/packet_walker.h"
#include "codecs/avcodec/av_decoder.h"
#include "core/scanning_decoder.h"

namespace tonvert::APPLE_LOSSLESS {

// Decodes packets that follow each other with nothing between them, each as soon as it is whole.
// The cookie decides the format, but for a packet's layout mark. Depths above 16 bits are kept, in
// whole bytes.
class CAppleLosslessDecoder final : public ScanningDecoder {
 public:
  explicit CAppleLosslessDecoder(ByteView cookie);

  DecoderInfo Info() const override;

 private:
  size_t Step(ByteView input, bool isLast, DecodedPcm& pcm) override;

  AlacCookie m_Cookie;
  PacketWalker m_Walker;
  AvDecoder m_Decoder;
};

}  // namespace tonvert::APPLE_LOSSLESS
