#pragma once

#include "codecs/avcodec/av_decoder.h"
#include "core/scanning_decoder.h"

namespace tonvert::DTS_DECODER {

// The core of a DTS Coherent Acoustics stream, up to 5.1 channels. Extensions are skipped, and so
// are damaged frames.
//
// This uses libavcodec. libdca writes to stderr even for sound streams, and indexes its tables with
// unchecked values from deep inside a frame.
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
