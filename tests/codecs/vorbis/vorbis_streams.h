/*
 * Makes Vorbis decoders and encoded streams for the tests; each stream comes from a fresh encoder
 * that is fed in small chunks.
 */
#pragma once

#include "codecs/vorbis/vorbis_decoder.h"
#include "codecs/vorbis/vorbis_encoder.h"
#include "tests/support/codec_checks.h"

namespace tonvert::test {

inline std::unique_ptr<Decoder> VorbisDecoder() { return std::make_unique<COggVorbisDecoder>(); }

inline Bytes EncodeVorbis(const VorbisEncoderParams& params, SampleView pcm) {
  COggVorbisEncoder encoder(params);
  return EncodeStream(encoder, pcm, 1000);
}

}  // namespace tonvert::test
