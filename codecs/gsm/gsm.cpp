#include "codecs/gsm/gsm.h"

#include <gsm.h>

#include "core/format_error.h"

namespace tonvert {
namespace {

constexpr size_t FrameSamples = 160;
constexpr size_t BlockSamples = 2 * FrameSamples;
constexpr size_t BytesPerBlock = 65;

// The two frames share a byte. The library reads it with the first and writes it with the second.
constexpr size_t SharedByte = BytesPerBlock / 2;

}  // namespace

CGsm::CGsm(int32_t sampleRate)
    : BlockDecoder({.Name = "GSM 6.10", .Format = {sampleRate, 1}}, BytesPerBlock),
      BlockEncoder({sampleRate, 1}, BlockSamples),
      m_State(Allocated(gsm_create())) {
  int on = 1;
  RequireFormat(gsm_option(m_State.get(), GSM_OPT_WAV49, &on) >= 0);
}

void CGsm::FreeState(gsm_state* state) { gsm_destroy(state); }

// The library only reads its input, though it does not say so.

void CGsm::DecodeBlock(ByteView block, DecodedPcm& pcm) {
  auto* bytes = const_cast<uint8_t*>(block.data());
  int16_t* samples = Extend(pcm, BlockSamples).data();
  gsm_decode(m_State.get(), bytes, samples);
  gsm_decode(m_State.get(), bytes + SharedByte + 1, samples + FrameSamples);
}

void CGsm::EncodeBlock(std::span<const int16_t> samples, GrowBuffer& output) {
  auto* frames = const_cast<int16_t*>(samples.data());
  uint8_t* bytes = output.Extend(BytesPerBlock).data();
  gsm_encode(m_State.get(), frames, bytes);
  gsm_encode(m_State.get(), frames + FrameSamples, bytes + SharedByte);
}

}  // namespace tonvert
