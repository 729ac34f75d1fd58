#pragma once

#include "codecs/g72x/g72x_params.h"
#include "core/block_decoder.h"
#include "core/block_encoder.h"
#include "core/c_handle.h"

struct g726_state_s;

namespace tonvert {

// The ADPCM coders of G.726, which include G.721's and G.723's. Codes are packed from the lowest
// bit of a byte up, in groups of 128. The state runs on through the stream, so an object works in
// one direction only.
class CG72x final : public BlockDecoder, public BlockEncoder {
 public:
  // Refuses a code width for which the type has no coder.
  explicit CG72x(const G72xParams& params);

 private:
  static void FreeState(g726_state_s* state);

  void DecodeBlock(ByteView group, DecodedPcm& pcm) override;
  void DecodeShortBlock(ByteView group, DecodedPcm& pcm) override { DecodeBlock(group, pcm); }
  void EncodeBlock(std::span<const int16_t> samples, GrowBuffer& output) override;

  int m_BitsPerCode;
  CHandle<g726_state_s, FreeState> m_Linear;
  CHandle<g726_state_s, FreeState> m_MuLaw;  // decodes alongside, to tell where m_Linear overflows
};

}  // namespace tonvert
