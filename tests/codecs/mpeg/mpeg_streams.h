/*
 * Supplies the MPEG tests with a decoder maker and with encoded streams of tones. The encoder is
 * asked for its input format first, and the tones are made to match before that same encoder turns
 * them into a stream.
 */
#pragma once

#include "codecs/mpeg/mp2_encoder.h"
#include "codecs/mpeg/mp3_encoder.h"
#include "codecs/mpeg/mpeg_decoder.h"
#include "tests/support/codec_checks.h"

namespace tonvert::test {

using MP3_ENCODER::CMp3Encoder;
using MPEG_DECODER::CMpegDecoder;

inline std::unique_ptr<Decoder> AnyMpegDecoder() {
  return std::make_unique<CMpegDecoder>(MpegExpectations{});
}

// One second of tones.
inline Bytes EncodeTones(Encoder&& encoder) {
  const PcmFormat format = encoder.InputFormat();
  return EncodeStream(encoder, Tones(format, format.SampleRate));
}

inline Bytes Mp3Tones(const Mp3EncoderParams& params = {}) {
  return EncodeTones(CMp3Encoder(params));
}

inline Bytes Mp2Tones(const Mp2EncoderParams& params = {}) {
  return EncodeTones(CMp2Encoder(params));
}

}  // namespace tonvert::test
