#pragma once

#include "codecs/adpcm/ms_adpcm_params.h"
#include "core/block_decoder.h"
#include "core/block_encoder.h"
#include "core/wave_format.h"

namespace tonvert::MSADPCM_CODEC {

// Microsoft ADPCM, mono or stereo. Every block starts from its own header.
class CMsAdpcm final : public BlockDecoder, public BlockEncoder {
 public:
  // Both refuse more than two channels, and a block that is smaller than its header.
  explicit CMsAdpcm(const MsAdpcmParams& params);

  // Also refuses codes of another width, and more samples a block than there is room for.
  explicit CMsAdpcm(const WaveFormat& header);

 private:
  void DecodeBlock(ByteView block, DecodedPcm& pcm) override;
  void DecodeShortBlock(ByteView block, DecodedPcm& pcm) override { DecodeBlock(block, pcm); }
  void EncodeBlock(std::span<const int16_t> samples, GrowBuffer& output) override;

  MsAdpcmParams m_Params;
};

}  // namespace tonvert::MSADPCM_CODEC
