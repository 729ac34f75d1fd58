#include "codecs/dts/dts_decoder.h"

#include "codecs/dts/sync_info.h"

namespace tonvert::DTS_DECODER {
namespace {

// The library puts a surround pair at the sides, where WAVE's usual layouts have it at the back.
// The order of the channels is the same.
PcmFormat WithUsualLayout(PcmFormat format) {
  constexpr uint32_t Sides = MaskOf(Speaker::SL, Speaker::SR);
  if (format.ChannelMask & Sides) format.ChannelMask ^= Sides | MaskOf(Speaker::BL, Speaker::BR);
  return format.Normalized();
}

}  // namespace

CDtsDecoder::CDtsDecoder()
    : m_Core({.Codec = "dca", .Options = std::array{AvOption{"core_only", "1"}}}) {}

size_t CDtsDecoder::Step(ByteView input, bool isLast, DecodedPcm& pcm) {
  if (input.size() < SyncInfo::HeaderSize) return NeedMoreInput;
  const auto sync = SyncInfo::Read(input.first<SyncInfo::HeaderSize>());
  if (!sync) return JunkBeforeSync(input);
  if (input.size() < sync->FrameSize) return isLast ? JunkBeforeSync(input) : NeedMoreInput;

  m_Frame.Clear();
  if (m_Core.Decode(input.first(sync->FrameSize), m_Frame) && m_Frame.StretchCount() > 0) {
    const auto [format, samples] = m_Frame.GetStretch(0);
    m_Info.Format = WithUsualLayout(format);
    m_Info.Bitrate = sync->Bitrate;
    pcm.BufferFor(m_Info.Format).Append(samples);
  }
  return sync->FrameSize;
}

}  // namespace tonvert::DTS_DECODER
