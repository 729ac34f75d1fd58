// AMR-WB at 16000 Hz, in storage frames of 320 samples with 14 significant bits.
#pragma once

#include <opencore-amrwb/dec_if.h>
#include <vo-amrwbenc/enc_if.h>

#include "codecs/amr/amr_params.h"
#include "core/block_decoder.h"
#include "core/block_encoder.h"
#include "core/c_handle.h"

namespace tonvert::AMRACELPWB_CODEC {

// Every frame gives its samples: one that is marked bad, or is of an unknown type, is concealed.
class CAmrAcelpWbDecoder final : public BlockDecoder {
 public:
  // `nominalBitrate` is only reported; each frame has its own mode.
  explicit CAmrAcelpWbDecoder(int nominalBitrate);

 private:
  size_t BlockBytes(uint8_t toc) const override;
  void DecodeBlock(ByteView frame, DecodedPcm& pcm) override;

  CHandle<void, D_IF_exit> m_State;
  bool m_HasHadBits = false;
};

class CAmrAcelpWbEncoder final : public BlockEncoder {
 public:
  // `params` must be valid for this band.
  explicit CAmrAcelpWbEncoder(const AmrParams& params);

 private:
  void EncodeBlock(std::span<const int16_t> samples, GrowBuffer& output) override;

  AmrParams m_Params;
  CHandle<void, E_IF_exit> m_State;
};

}  // namespace tonvert::AMRACELPWB_CODEC
