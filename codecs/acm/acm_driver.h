#pragma once

#include <memory>

#include "codecs/acm/acm_params.h"
#include "core/decoder.h"
#include "core/encoder.h"

namespace tonvert {

class AcmStream;

// The bridge to the codecs of the Audio Compression Manager, for the formats that none of ours
// claims. An object works in one direction, with the PCM format that the codec suggests.
class CAcmDriver final : public Decoder, public Encoder {
 public:
  enum class Mode { Decode, Encode };

  CAcmDriver(const WaveFormat& coded, Mode mode);
  explicit CAcmDriver(const AcmParams& params) : CAcmDriver(params.Format, Mode::Encode) {}
  ~CAcmDriver() override;

  size_t Decode(ByteView input, DecodedPcm& pcm) override;
  void DecodeLast(ByteView rest, DecodedPcm& pcm) override;
  DecoderInfo Info() const override;

  PcmFormat InputFormat() const override { return m_Pcm; }
  size_t FrameLength() const override { return m_SourceBlock / m_Pcm.FrameBytes(); }
  size_t Encode(ByteView pcm, GrowBuffer& output) override { return Convert(pcm, output); }
  AfterFlush Flush(ByteView rest, GrowBuffer& output) override;
  const AcmParams& Params() const { return m_Params; }

 private:
  size_t Convert(ByteView source, GrowBuffer& destination);
  size_t ConvertWindow(ByteView window, GrowBuffer& destination);
  void DropPartialFrame(GrowBuffer& pcm, size_t start) const;
  size_t WindowSize() const;

  AcmParams m_Params;
  PcmFormat m_Pcm;
  std::unique_ptr<AcmStream> m_Stream;  // keeps the system's headers out of the pipelines
  size_t m_SourceBlock;                 // one coded block, or the PCM that makes one
};

}  // namespace tonvert
