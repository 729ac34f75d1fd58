#pragma once

#include <array>

#include "codecs/adpcm/ima_adpcm_params.h"
#include "codecs/adpcm/ima_channel.h"
#include "core/block_decoder.h"
#include "core/block_encoder.h"

namespace tonvert {

// IMA ADPCM in QuickTime packets or WAVE blocks. Every block decodes on its own.
class CImaAdpcm final : public BlockDecoder, public BlockEncoder {
 public:
  // A stream to decode may fill its blocks with fewer frames than they have room for: then
  // `usedFrames` is that number. Refuses sizes that make no block, and more than two channels.
  explicit CImaAdpcm(const ImaAdpcmParams& params, size_t usedFrames = 0);

 private:
  void DecodeBlock(ByteView block, DecodedPcm& pcm) override;
  void DecodeShortBlock(ByteView block, DecodedPcm& pcm) override { DecodeBlock(block, pcm); }
  void EncodeBlock(std::span<const int16_t> samples, GrowBuffer& output) override;

  ImaAdpcmParams m_Params;
  size_t m_UsedFrames;
  std::array<ImaChannel, ImaAdpcmParams::MaxChannels> m_Channels{};  // the encoder's
};

}  // namespace tonvert
