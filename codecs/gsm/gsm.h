#pragma once

#include "core/block_decoder.h"
#include "core/block_encoder.h"
#include "core/c_handle.h"

struct gsm_state;

namespace tonvert {

// GSM 06.10 as WAVE files pack it: two frames of 260 bits in each block of 65 bytes. The state runs
// on through the stream, so an object works in one direction only.
class CGsm final : public BlockDecoder, public BlockEncoder {
 public:
  explicit CGsm(int32_t sampleRate);

 private:
  static void FreeState(gsm_state* state);

  void DecodeBlock(ByteView block, DecodedPcm& pcm) override;
  void EncodeBlock(std::span<const int16_t> samples, GrowBuffer& output) override;

  CHandle<gsm_state, FreeState> m_State;
};

}  // namespace tonvert
