/*
 * Codes one storage frame of 160 samples per call, and adds the homing that the library leaves
 * out. Both directions keep the library's state in m_State and replace it through Reset once a
 * homing frame has passed. The decoder also tracks in m_IsHome whether that state is still
 * untouched.
 */
#include "codecs/amr/amr_narrow_band.h"

#include <algorithm>
#include <array>

#include "codecs/amr/amr_frame.h"
#include "codecs/amr/amr_homing.h"

namespace tonvert::AMRACELPNW_CODEC {
namespace {

constexpr PcmFormat Format = {AmrParams::NarrowBandRate, 1};
constexpr size_t FrameSamples = 160;
constexpr size_t LookAhead = 40;

// Types without an entry are 0, so such a frame is its first byte alone. Type 7 has the most, 31,
// which makes 32 bytes with that byte.
constexpr std::array<uint8_t, 16> PackedBytes = {12, 13, 15, 17, 19, 20, 26, 31, 5};  // by type
constexpr size_t MaxFrameBytes = 1 + std::ranges::max(PackedBytes);

}  // namespace

CAmrAcelpNwDecoder::CAmrAcelpNwDecoder(int nominalBitrate)
    : BlockDecoder({.Name = "AMR ACELP Narrowband",
                    .Format = Format,
                    .Bitrate = static_cast<double>(nominalBitrate)},
                   AmrBytesToStart) {
  Reset();
}

size_t CAmrAcelpNwDecoder::BlockBytes(uint8_t toc) const {
  return 1 + PackedBytes[AmrToc{toc}.Type()];
}

void CAmrAcelpNwDecoder::DecodeBlock(ByteView frame, DecodedPcm& pcm) {
  // The library ignores the quality bit, and writes no samples for a type that it does not know.
  static constexpr std::array<uint8_t, MaxFrameBytes> NoData = {AmrToc::Of(AmrNoData).Byte};
  // The homing tests below see the replacement, so a homing frame that is marked bad resets
  // nothing.
  if (!AmrToc{frame[0]}.IsGood() || frame.size() == 1) frame = NoData;

  const std::span<int16_t> samples = Extend(pcm, FrameSamples);
  // The library is not called here, so its state stays fresh and m_IsHome stays true for the next
  // frame.
  if (m_IsHome && StartsLikeDecoderHomingFrame(frame)) {
    std::ranges::fill(samples, HomingSample);
    return;
  }
  Decoder_Interface_Decode(m_State.get(), frame.data(), samples.data(), /*bfi=*/0);
  m_IsHome = false;
  // The reset waits until the frame is decoded, as the frame itself still continues the old state.
  if (IsDecoderHomingFrame(frame)) Reset();
}

void CAmrAcelpNwDecoder::Reset() {
  m_State.reset(Allocated(Decoder_Interface_init()));
  m_IsHome = true;
}

CAmrAcelpNwEncoder::CAmrAcelpNwEncoder(const AmrParams& params)
    : BlockEncoder(Format, FrameSamples, LookAhead), m_Params(params) {
  Reset();
}

void CAmrAcelpNwEncoder::EncodeBlock(std::span<const int16_t> samples, GrowBuffer& output) {
  std::array<int16_t, FrameSamples> speech;  // the library filters it in place
  std::ranges::copy(samples, speech.begin());
  std::array<uint8_t, MaxFrameBytes> frame{};
  Encoder_Interface_Encode(m_State.get(), static_cast<Mode>(m_Params.Mode), speech.data(),
                           frame.data(), /*forceSpeech=*/0);
  output.Append(std::span(frame).first(1 + PackedBytes[AmrToc{frame[0]}.Type()]));
  // This has to look at `samples`, since the library has changed `speech`. The homing frame is
  // coded in the old state, and only the next one starts afresh.
  if (IsEncoderHomingFrame(samples)) Reset();
}

void CAmrAcelpNwEncoder::Reset() { m_State.reset(Allocated(Encoder_Interface_init(m_Params.Dtx))); }

}  // namespace tonvert::AMRACELPNW_CODEC
