/*
 * Appends packets to the output one after another. Encode and Flush both pass what the library
 * gives back through AppendPacket, which marks the first byte. The mark comes from m_Format at
 * that moment, so a layout has to be offered before the first packet.
 */
#include "codecs/alac/alac_encoder.h"

#include <algorithm>
#include <array>

#include "codecs/alac/layout_mark.h"
#include "core/format_error.h"
#include "core/wave_format.h"

namespace tonvert::APPLE_LOSSLESS {
namespace {

// The library sizes a packet by its samples. In a shorter one its predictors may not fit, and it
// then aborts the process; so such a packet is stored verbatim.
constexpr size_t LeastCompressedLength = 128;

AvEncoder OpenEncoder(const PcmFormat& format, bool verbatim) {
  const std::array options = {AvOption{"compression_level", verbatim ? "0" : "1"},
                              AvOption{"min_prediction_order", "4"},
                              AvOption{"max_prediction_order", "6"}};
  return {"alac", AvSampleType::Int16, format, options};
}

}  // namespace

CAppleLosslessEncoder::CAppleLosslessEncoder(const AlacParams& params)
    : m_Cookie(Validated(AlacCookie{.Channels = ToField<uint8_t>(params.Channels),
                                    .SampleRate = params.SampleRate})),
      m_Encoder(OpenEncoder({params.SampleRate, params.Channels, 16, m_Cookie.ChannelMask()},
                            /*verbatim=*/false)) {}

void CAppleLosslessEncoder::OfferChannelMask(uint32_t mask) {
  // The way there and back also checks the channels: front left, front right and LFE has the mark
  // 2, which leads back to a layout for 3 channels, and to 0 for another number.
  if (MarkedLayoutOf(LayoutMarkOf(mask), m_Format.Channels) != 0) m_Format.ChannelMask = mask;
}

size_t CAppleLosslessEncoder::Encode(ByteView pcm, GrowBuffer& output) {
  return m_Encoder.Encode(pcm, [&](ByteView packet) { AppendPacket(packet, output); });
}

AfterFlush CAppleLosslessEncoder::Flush(ByteView rest, GrowBuffer& output) {
  const size_t length = rest.size() / InputFormat().FrameBytes();
  if (length > 0 && length < LeastCompressedLength) {
    // A packet needs nothing from earlier ones, so a new encoder can write the last. In stereo,
    // 400 bytes are 100 sample frames, which is below 128.
    m_Encoder = OpenEncoder(m_Encoder.Format(), /*verbatim=*/true);
  }
  m_Encoder.Finish(rest, [&](ByteView packet) { AppendPacket(packet, output); });
  return AfterFlush::StreamFinished;
}

void CAppleLosslessEncoder::AppendPacket(ByteView packet, GrowBuffer& output) const {
  const std::span<uint8_t> copy = output.Extend(packet.size());
  std::ranges::copy(packet, copy.begin());
  // The library writes instance 0 in the first element, so an OR is enough to set the mark.
  copy[0] |= LayoutMarkOf(m_Format.ChannelMask);
}

}  // namespace tonvert::APPLE_LOSSLESS
