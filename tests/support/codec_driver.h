// Runs an adapter over a whole stream, as the pipelines do.
#pragma once

#include <limits>

#include "core/decoder.h"
#include "core/encoder.h"
#include "tests/support/signals.h"

namespace tonvert::test {

inline constexpr size_t WholeStream = std::numeric_limits<size_t>::max();

// Calls `visit` with each piece of `bytes` cut every `chunkSize`.
template <class Visit>
void ForEachChunk(ByteView bytes, size_t chunkSize, Visit visit) {
  while (!bytes.empty()) {
    const ByteView chunk = bytes.first(std::min(chunkSize, bytes.size()));
    visit(chunk);
    bytes = bytes.subspan(chunk.size());
  }
}

struct DecodedStream {
  Bytes Pcm;
  std::vector<PcmFormat> Formats;  // one for each stretch
  size_t MostHeld = 0;             // the most input that the decoder ever left unconsumed

  Samples Pcm16() const { return ToSamples(Pcm); }
};

DecodedStream DecodeStream(Decoder& decoder, ByteView stream, size_t chunkSize = WholeStream);

// `chunkFrames` counts sample frames.
Bytes EncodeStream(Encoder& encoder, ByteView pcm, size_t chunkFrames = WholeStream);
Bytes EncodeStream(Encoder& encoder, SampleView pcm, size_t chunkFrames = WholeStream);

}  // namespace tonvert::test
