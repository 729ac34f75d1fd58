#pragma once

#include <twolame.h>

#include "codecs/mpeg/mpeg_params.h"
#include "core/block_encoder.h"
#include "core/c_handle.h"

namespace tonvert {

// MPEG-1 and MPEG-2 layer II over twolame, with a CRC and the peak levels in every frame. Refuses
// a sample rate, bit rate and mode that do not go together in that format.
class CMp2Encoder final : public BlockEncoder {
 public:
  explicit CMp2Encoder(const Mp2EncoderParams& params);

 private:
  static void Close(twolame_options* library) { twolame_close(&library); }

  void EncodeBlock(std::span<const int16_t> samples, GrowBuffer& output) override;

  CHandle<twolame_options, Close> m_Library;
};

}  // namespace tonvert
