#pragma once

#include "codecs/vorbis/library_state.h"
#include "codecs/vorbis/vorbis_params.h"
#include "core/encoder.h"

namespace tonvert {

// One Ogg Vorbis stream, from its header pages to its end-of-stream page, over libvorbis.
class COggVorbisEncoder final : public Encoder {
 public:
  explicit COggVorbisEncoder(const VorbisEncoderParams& params);

  // The settings with the channel mask that is really coded.
  const VorbisEncoderParams& Params() const { return m_Params; }

  PcmFormat InputFormat() const override { return m_Format; }
  size_t Encode(ByteView pcm, GrowBuffer& output) override;
  AfterFlush Flush(ByteView rest, GrowBuffer& output) override;

 private:
  void EncodeStep(ByteView pcm, GrowBuffer& output);
  void WriteHeaders(GrowBuffer& output);
  void Analyze(std::span<const int16_t> samples);
  void AddPacket(ogg_packet& packet);

  VorbisEncoderParams m_Params;
  PcmFormat m_Format;
  VorbisState m_Vorbis;
  OggStreamState m_Ogg;
  bool m_HeadersPending = true;
};

}  // namespace tonvert
