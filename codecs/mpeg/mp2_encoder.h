#pragma once

#include <twolame.h>

#include "codecs/mpeg/mpeg_params.h"
#include "core/c_handle.h"
#include "core/encoder.h"

namespace tonvert {

// MPEG-1 and MPEG-2 layer II over twolame, with a CRC and the peak levels in every frame. Refuses
// a sample rate, bit rate and mode that do not go together in that format.
class CMp2Encoder final : public Encoder {
 public:
  explicit CMp2Encoder(const Mp2EncoderParams& params);

  PcmFormat InputFormat() const override { return m_Format; }
  size_t Encode(ByteView pcm, GrowBuffer& output) override;
  AfterFlush Flush(ByteView rest, GrowBuffer& output) override;

 private:
  static void Close(twolame_options* library) { twolame_close(&library); }

  void EncodeFrame(std::span<const int16_t> samples, GrowBuffer& output);

  PcmFormat m_Format;
  CHandle<twolame_options, Close> m_Library;
};

}  // namespace tonvert
