#include "codecs/alac/alac_encoder.h"

#include "core/format_error.h"
#include "core/wave_format.h"

namespace tonvert::APPLE_LOSSLESS {

CAppleLosslessEncoder::CAppleLosslessEncoder(const AlacParams& params)
    : m_Cookie(Validated(AlacCookie{.Channels = ToField<uint8_t>(params.Channels),
                                    .SampleRate = params.SampleRate})),
      m_Encoder("alac", AvSampleType::Int16,
                {params.SampleRate, params.Channels, 16, m_Cookie.ChannelMask()}) {}

size_t CAppleLosslessEncoder::Encode(ByteView pcm, GrowBuffer& output) {
  return m_Encoder.Encode(pcm, [&](ByteView packet) { output.Append(packet); });
}

AfterFlush CAppleLosslessEncoder::Flush(ByteView rest, GrowBuffer& output) {
  m_Encoder.Finish(rest, [&](ByteView packet) { output.Append(packet); });
  return AfterFlush::StreamFinished;
}

}  // namespace tonvert::APPLE_LOSSLESS
