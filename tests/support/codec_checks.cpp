/*
 * Holds checks that the tests of different codecs share. They run decoders through DecodeStream
 * and compare the output across chunk sizes, after damage, on pure noise and between channels.
 * Every run makes a fresh decoder, so no state carries over from one to the next.
 */
#include "tests/support/codec_checks.h"

#include <gtest/gtest.h>

#include "tests/support/silence.h"

namespace tonvert::test {

DecodedStream DecodeAtAnyCut(const DecoderMaker& make, ByteView stream) {
  DecodedStream whole = DecodeStream(*make(), stream);
  // Chunks of one byte put a cut at every possible place, inside headers too.
  for (const size_t chunkSize : {1, 1000}) {
    const DecodedStream cut = DecodeStream(*make(), stream, chunkSize);
    EXPECT_TRUE(cut.Pcm == whole.Pcm) << "in chunks of " << chunkSize;
    EXPECT_EQ(cut.Formats, whole.Formats) << "in chunks of " << chunkSize;
  }
  return whole;
}

Bytes Damaged(ByteView stream) {
  const Bytes noise = Noise(1000);
  Bytes damaged = ToBytes(stream);
  // Centres the noise: in 5000 bytes it covers 2000 to 2999. The stream has to be at least as long
  // as the noise, or the unsigned subtraction wraps around.
  std::ranges::copy(noise, std::span(damaged).subspan((stream.size() - noise.size()) / 2).begin());
  return damaged;
}

void ExpectRecoveryFromDamage(const DecoderMaker& make, ByteView stream, double minSnr) {
  const Samples intact = DecodeStream(*make(), stream).Pcm16();
  const Samples damaged = DecodeAtAnyCut(make, Damaged(stream)).Pcm16();
  // Some loss is allowed, but more than half has to remain. This also ensures that the damaged
  // audio has a last quarter to take.
  ASSERT_GT(damaged.size(), intact.size() / 2);
  const size_t quarter = intact.size() / 4;
  // Both quarters are counted from the end, because audio lost in the middle shifts everything
  // after it.
  EXPECT_GE(Snr(SampleView(intact).last(quarter), SampleView(damaged).last(quarter)), minSnr);
}

void ExpectNoiseToPass(const DecoderMaker& make, size_t maxHeld) {
  const Silence silence;
  const size_t mostHeld = DecodeStream(*make(), Noise(1 << 20), 1000).MostHeld;
  EXPECT_LE(mostHeld, maxHeld);
}

void ExpectTonesInPlace(const PcmFormat& format, SampleView decoded) {
  for (int channel = 0; channel < format.Channels; ++channel) {
    const Samples samples = OneChannel(decoded, format.Channels, channel);
    for (int source = 0; source < format.Channels; ++source) {
      const double level = ToneLevel(samples, format.SampleRate, ToneFrequency(format, source));
      // Swapped channels fail twice over: the channel's own tone is too weak and the foreign one
      // too strong. Levels between the limits fail for either.
      EXPECT_TRUE(source == channel ? level > 0.25 : level < 0.02)
          << "channel " << channel << " has the tone of " << source << " at " << level;
    }
  }
}

}  // namespace tonvert::test
