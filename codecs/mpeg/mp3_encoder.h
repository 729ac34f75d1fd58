#pragma once

#include "codecs/mpeg/lame_setup.h"
#include "core/encoder.h"

namespace tonvert::MP3_ENCODER {

// Layer III over LAME, which may resample its input or mix it down to mono.
class CMp3Encoder final : public Encoder {
 public:
  explicit CMp3Encoder(const Mp3EncoderParams& params);

  // The settings with the sample rate, channels and bit rates that are really written.
  const Mp3EncoderParams& Params() const { return m_Params; }

  PcmFormat InputFormat() const override { return m_Format; }
  size_t Encode(ByteView pcm, GrowBuffer& output) override;
  AfterFlush Flush(ByteView rest, GrowBuffer& output) override;

  // A stream with a VBR header starts with a blank frame, which this fills in. A file that does not
  // start with that frame, behind an ID3 tag at most, is left alone.
  void WriteVbrHeader(const std::filesystem::path& file) override;

 private:
  void EncodeChunk(ByteView pcm, GrowBuffer& output);
  int OutputRoom() const;

  LameStream m_Stream;
  Mp3EncoderParams m_Params;
  PcmFormat m_Format;
};

}  // namespace tonvert::MP3_ENCODER
