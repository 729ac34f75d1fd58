/*
 * Checks the QCELP decoder on a sample stream, on hand-built packets and on noise. Each hand-built
 * stream goes through a decoder of its own, so two results can be compared without state from one
 * reaching the other.
 */
#include "codecs/qcelp/qcelp.h"

#include <gtest/gtest.h>

#include "tests/support/codec_checks.h"
#include "tests/support/files.h"

namespace tonvert::test {
namespace {

DecodedStream Decoded(ByteView stream, size_t chunkSize = WholeStream) {
  QCELP_CODEC::CQcelpCodec decoder(8000);
  return DecodeStream(decoder, stream, chunkSize);
}

TEST(Qcelp, DecodesTheSample) {
  const auto file = ReadSample("qcelp.wav");
  const auto pcm = ReadSample("qcelp.pcm");
  if (!file || !pcm) GTEST_SKIP() << "no sample streams";
  const DecodedStream decoded = Decoded(ParseWav(*file).Data, 1000);
  EXPECT_EQ(decoded.Pcm.size(), pcm->size());
  EXPECT_LE(MaxDifference(ToSamples(*pcm), decoded.Pcm16()), 2);
}

TEST(Qcelp, GivesSamplesForEveryPacketWithAPayload) {
  // The bytes 0 and 14 bring no payload and no samples. Five whole packets follow, and the final
  // one has 20 of the 34 payload bytes of rate 4.
  Bytes stream = {0, 14};
  for (const auto& [rate, payload] :
       {std::array{1, 3}, {2, 7}, {3, 16}, {4, 34}, {5, 7}, {4, 20}}) {
    stream.push_back(static_cast<uint8_t>(rate));
    Append(stream, Noise(payload));
  }
  EXPECT_EQ(Decoded(stream).Pcm16().size(), 5 * 160u);  // the last one is cut short
}

TEST(Qcelp, SkipsAByteThatNamesNoRateAndIgnoresTheHighNibble) {
  // Here 6, 15 and 13 are skipped, and 0xF1 counts as rate 1.
  EXPECT_EQ(Decoded(Bytes{6, 1, 9, 8, 7, 15, 13, 0xF1, 4, 5, 6}).Pcm,
            Decoded(Bytes{1, 9, 8, 7, 1, 4, 5, 6}).Pcm);
}

TEST(Qcelp, TakesNoiseQuietly) { ExpectNoiseToPass(MakerOf<QCELP_CODEC::CQcelpCodec>(8000), 34); }

}  // namespace
}  // namespace tonvert::test
