/*
 * Feeds a stream to a decoder or encoder in chunks, keeps the input it did not consume for the
 * next round, and finishes with the final call. Decoded stretches are checked and gathered after
 * every chunk. Running out of input thus looks to the codec as it would in a live stream.
 */
#include "tests/support/codec_driver.h"

#include <gtest/gtest.h>

#include "core/carry.h"

namespace tonvert::test {
namespace {

// Returns nothing because the ASSERT macros need a void function. Clearing at the end keeps
// samples from being added twice.
void MoveInto(DecodedStream& result, DecodedPcm& pcm) {
  for (size_t i = 0; i < pcm.StretchCount(); ++i) {
    const auto [format, samples] = pcm.GetStretch(i);
    if (samples.empty()) continue;
    ASSERT_TRUE(format.IsValid());
    ASSERT_EQ(samples.size() % format.FrameBytes(), 0u);
    // Neighbouring stretches of the same format count as one, so the list does not depend on how
    // the input was cut.
    if (result.Formats.empty() || result.Formats.back() != format) result.Formats.push_back(format);
    Append(result.Pcm, samples);
  }
  pcm.Clear();
}

}  // namespace

DecodedStream DecodeStream(Decoder& decoder, ByteView stream, size_t chunkSize) {
  DecodedStream result;
  DecodedPcm pcm;
  Carry held;
  ForEachChunk(stream, chunkSize, [&](ByteView chunk) {
    held.Feed(chunk, [&](ByteView input) { return decoder.Decode(input, pcm); });
    result.MostHeld = std::max(result.MostHeld, held.View().size());
    MoveInto(result, pcm);
  });
  // Whatever is still unconsumed goes to the decoder one last time, now as the end of the stream.
  decoder.DecodeLast(held.View(), pcm);
  MoveInto(result, pcm);
  return result;
}

Bytes EncodeStream(Encoder& encoder, ByteView pcm, size_t chunkFrames) {
  const size_t frameBytes = encoder.InputFormat().FrameBytes();
  GrowBuffer output;
  Carry held;
  const auto encode = [&](ByteView input) { return encoder.Encode(input, output); };
  // The smaller count keeps the product from overflowing when chunkFrames is WholeStream. For 4000
  // bytes in frames of 4 it gives 16000, which still means one chunk.
  ForEachChunk(pcm, std::min(chunkFrames, pcm.size()) * frameBytes,
               [&](ByteView chunk) { held.Feed(chunk, encode); });
  held.PadToMultipleOf(encoder.FrameLength(), encoder.InputFormat());
  // The padding may have completed a frame, so the held input is offered again with nothing new
  // added.
  if (!held.View().empty()) held.Feed({}, encode);
  encoder.Flush(held.View(), output);
  return ToBytes(output.View());
}

Bytes EncodeStream(Encoder& encoder, SampleView pcm, size_t chunkFrames) {
  return EncodeStream(encoder, AsBytes(pcm), chunkFrames);
}

}  // namespace tonvert::test
