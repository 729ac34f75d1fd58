#pragma once

#include "codecs/avcodec/av_decoder.h"
#include "core/scanning_decoder.h"

namespace tonvert::AC3_DECODER2 {

// Decodes AC-3, and the main programme of E-AC-3, to 16-bit PCM. Each byte skipped in the search
// for a frame counts as an error frame.
class CAc3Decoder2 final : public ScanningDecoder {
 public:
  DecoderInfo Info() const override;

 private:
  size_t Step(ByteView input, bool isLast, DecodedPcm& pcm) override;
  size_t SkipByte();

  AvDecoder m_Decoder{{.Codec = "ac3"}};
  bool m_InSync = true;
  int64_t m_SkippedBytes = 0;
};

}  // namespace tonvert::AC3_DECODER2
