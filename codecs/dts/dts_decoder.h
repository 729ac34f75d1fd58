#pragma once

#include "codecs/avcodec/av_decoder.h"
#include "core/scanning_decoder.h"

namespace tonvert::DTS_DECODER {

// The core of a DTS Coherent Acoustics stream, up to 5.1 channels. Extensions are skipped, and so
// are damaged frames and the arrangements of six or more full channels, which no library decodes.
//
// This uses libavcodec, as libdca cannot be kept off stderr: it writes there for damaged frames,
// and for sound ones with vector-quantised high bands or joint intensity coding.
class CDtsDecoder final : public ScanningDecoder {
 public:
  CDtsDecoder();

  DecoderInfo Info() const override { return m_Info; }

 private:
  size_t Step(ByteView input, bool isLast, DecodedPcm& pcm) override;

  AvDecoder m_Core;
  DecodedPcm m_Frame;
  DecoderInfo m_Info{.Name = "DTS"};
};

}  // namespace tonvert::DTS_DECODER
