/*
 * Makes FLAC decoders that start from a default PcmFormat, and turns PCM into a whole FLAC stream
 * in one call.
 */
#pragma once

#include "codecs/flac/flac_decoder.h"
#include "codecs/flac/flac_encoder.h"
#include "tests/support/codec_checks.h"

namespace tonvert::test {

inline std::unique_ptr<Decoder> FlacDecoder() {
  return std::make_unique<FLAC::CFlacDecoder>(PcmFormat{});
}

inline Bytes EncodeFlac(const PcmFormat& format, ByteView pcm) {
  FLAC::CFlacEncoder encoder(format);
  return EncodeStream(encoder, pcm, 5000);
}

}  // namespace tonvert::test
