#pragma once

#include <FLAC/stream_encoder.h>

#include <vector>

#include "core/c_handle.h"
#include "core/encoder.h"

namespace tonvert::FLAC {

// Up to eight channels of integer PCM, over libFLAC. The stream's header goes out with the first
// chunk, so it states neither the length nor the MD5 sum.
class CFlacEncoder final : public Encoder {
 public:
  explicit CFlacEncoder(const PcmFormat& format);
  CFlacEncoder(const CFlacEncoder&) = delete;
  CFlacEncoder& operator=(const CFlacEncoder&) = delete;

  PcmFormat InputFormat() const override { return m_Format; }
  size_t Encode(ByteView pcm, GrowBuffer& output) override;
  AfterFlush Flush(ByteView rest, GrowBuffer& output) override;

 private:
  static FLAC__StreamEncoderWriteStatus Write(const FLAC__StreamEncoder*, const uint8_t* bytes,
                                              size_t size, uint32_t, uint32_t, void* self);
  void Deliver(bool succeeded, GrowBuffer& output);

  PcmFormat m_Format;
  std::vector<int32_t> m_Samples;
  GrowBuffer m_Written;  // by the library, and not yet delivered
  CHandle<FLAC__StreamEncoder, FLAC__stream_encoder_delete> m_Library;
};

}  // namespace tonvert::FLAC
