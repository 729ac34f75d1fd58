#include "codecs/amr/amr_wide_band.h"

#include <algorithm>
#include <array>

#include "codecs/amr/amr_frame.h"

namespace tonvert::AMRACELPWB_CODEC {
namespace {

constexpr PcmFormat Format = {AmrParams::WideBandRate, 1};
constexpr size_t FrameSamples = 320;
constexpr size_t Delay = 95;  // 5 ms of look-ahead, and the filters to and from 12800 Hz

constexpr std::array<uint8_t, 16> PackedBytes = {17, 23, 32, 36, 40, 46, 50, 58, 60, 5};  // by type
constexpr size_t MaxFrameBytes = 1 + std::ranges::max(PackedBytes);

}  // namespace

CAmrAcelpWbDecoder::CAmrAcelpWbDecoder(int nominalBitrate)
    : BlockDecoder({.Name = "AMR ACELP Wideband",
                    .Format = Format,
                    .Bitrate = static_cast<double>(nominalBitrate)},
                   AmrBytesToStart),
      m_State(Allocated(D_IF_init())) {}

size_t CAmrAcelpWbDecoder::BlockBytes(uint8_t toc) const {
  return 1 + PackedBytes[AmrToc{toc}.Type()];
}

void CAmrAcelpWbDecoder::DecodeBlock(ByteView frame, DecodedPcm& pcm) {
  const std::span<int16_t> samples = Extend(pcm, FrameSamples);
  const bool hasBits = frame.size() > 1;
  const bool isBad = hasBits && !AmrToc{frame[0]}.IsGood();

  // The library conceals a frame with the bits of an earlier one, even when there was none.
  m_HasHadBits |= hasBits && !isBad;
  if (!m_HasHadBits) {
    std::ranges::fill(samples, 0);
    return;
  }

  // It also reads a byte beyond a frame, and ignores the quality bit.
  std::array<uint8_t, MaxFrameBytes + 1> padded{};
  std::ranges::copy(frame, padded.begin());
  if (isBad) padded[0] = AmrToc::Of(AmrSpeechLost).Byte;
  D_IF_decode(m_State.get(), padded.data(), samples.data(), _good_frame);
}

CAmrAcelpWbEncoder::CAmrAcelpWbEncoder(const AmrParams& params)
    : BlockEncoder(Format, FrameSamples, Delay),
      m_Params(params),
      m_State(Allocated(E_IF_init())) {}

void CAmrAcelpWbEncoder::EncodeBlock(std::span<const int16_t> samples, GrowBuffer& output) {
  std::array<uint8_t, MaxFrameBytes> frame{};
  E_IF_encode(m_State.get(), m_Params.Mode, samples.data(), frame.data(), m_Params.Dtx);
  output.Append(std::span(frame).first(1 + PackedBytes[AmrToc{frame[0]}.Type()]));
}

}  // namespace tonvert::AMRACELPWB_CODEC
