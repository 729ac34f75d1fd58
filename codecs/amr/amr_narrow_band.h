// AMR at 8000 Hz, in storage frames of 160 samples.
#pragma once

#include <opencore-amrnb/interf_dec.h>
#include <opencore-amrnb/interf_enc.h>

#include "codecs/amr/amr_params.h"
#include "core/block_decoder.h"
#include "core/block_encoder.h"
#include "core/c_handle.h"

namespace tonvert::AMRACELPNW_CODEC {

// Every frame gives its samples: one that is marked bad, or is of an unknown type, is concealed.
class CAmrAcelpNwDecoder final : public BlockDecoder {
 public:
  // `nominalBitrate` is only reported; each frame has its own mode.
  explicit CAmrAcelpNwDecoder(int nominalBitrate);

 private:
  size_t BlockBytes(uint8_t toc) const override;
  void DecodeBlock(ByteView frame, DecodedPcm& pcm) override;
  void Reset();

  CHandle<void, Decoder_Interface_exit> m_State;
  bool m_IsHome = true;  // nothing was decoded since the last reset
};

class CAmrAcelpNwEncoder final : public BlockEncoder {
 public:
  // `params` must be valid for this band.
  explicit CAmrAcelpNwEncoder(const AmrParams& params);

 private:
  void EncodeBlock(std::span<const int16_t> samples, GrowBuffer& output) override;
  void Reset();

  AmrParams m_Params;
  CHandle<void, Encoder_Interface_exit> m_State;
};

}  // namespace tonvert::AMRACELPNW_CODEC
