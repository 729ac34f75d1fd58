/*
 * Checks the ALAC encoder and decoder against each other, without outside tools. The encoder's
 * cookie has to reach the decoder before any packet, so DecoderFor binds a cookie into a maker,
 * and each call of that maker builds a fresh decoder. The tests cover the cookie itself, lossless
 * round trips, packets of odd lengths and damaged streams.
 */
#include <gtest/gtest.h>

#include <limits>

#include "codecs/alac/alac_decoder.h"
#include "codecs/alac/alac_encoder.h"
#include "core/format_error.h"
#include "tests/support/codec_checks.h"

namespace tonvert::test {
namespace {

using APPLE_LOSSLESS::CAppleLosslessDecoder;
using APPLE_LOSSLESS::CAppleLosslessEncoder;

constexpr size_t FrameLength = 4096;

const Bytes CdCookie = {0, 0, 0, 0, 0,    0, 0x10, 0, 0, 0x10, 0x28, 0x0A, 0x0E, 2,
                        0, 0, 0, 0, 0x40, 7, 0,    0, 0, 0,    0,    0,    0xAC, 0x44};

DecoderMaker DecoderFor(const Bytes& cookie) { return MakerOf<CAppleLosslessDecoder>(cookie); }

TEST(AlacCookie, IsWrittenAndReadFromItsEnd) {
  EXPECT_EQ(CAppleLosslessEncoder({}).Params().Cookie, CdCookie);

  // The atom's size of 36 counts its own 8 bytes of size and name and the 28 of the cookie.
  Bytes atom = {0, 0, 0, 36, 'a', 'l', 'a', 'c'};
  Append(atom, CdCookie);
  const CAppleLosslessDecoder decoder(atom);
  EXPECT_EQ(decoder.Info().Format, CdFormat);
  EXPECT_EQ(decoder.Info().Name, "Apple Lossless");
}

TEST(AlacCookie, IsRefusedWhenItMakesNoSense) {
  // Each pair changes one byte of a good cookie, so the refusal can only come from that byte.
  // Offset 13, for one, holds the channel count, which must lie within 1 to 8.
  const std::pair<size_t, uint8_t> changes[] = {{5, 0xFF}, {6, 0},  {9, 17},   {12, 0},
                                                {13, 0},   {13, 9}, {24, 0x80}};
  for (const auto& [offset, value] : changes) {
    Bytes cookie = CdCookie;
    cookie[offset] = value;
    EXPECT_THROW(DecoderFor(cookie)(), FormatError) << offset;
  }
  EXPECT_THROW(DecoderFor({})(), FormatError);
  // 258 is 2 in its low byte, so it would pass if it were cut to a byte before the check.
  for (const int channels : {0, 9, 258}) {
    EXPECT_THROW(CAppleLosslessEncoder({.Channels = channels}), FormatError);
  }
}

// Silence makes runs of zeros, clicks make escape codes and noise makes verbatim packets.
TEST(Alac, IsLosslessToTheLastSample) {
  for (int channels = 1; channels <= 8; ++channels) {
    SCOPED_TRACE(channels);
    CAppleLosslessEncoder encoder({48000, channels});
    const PcmFormat format = encoder.InputFormat();
    Samples clicks(FrameLength * channels);
    for (size_t i = 0; i < clicks.size(); i += 501) clicks[i] = std::numeric_limits<int16_t>::min();

    Bytes pcm = ToBytes(clicks);
    Append(pcm, Noise(FrameLength * format.FrameBytes()));
    Append(pcm, ToBytes(Tones(format, FrameLength, 0.0001)));
    // The first three signals fill one packet each, so every kind of coding gets a packet of its
    // own. This one adds a whole packet and a short one, from 1 frame for mono to 2332 for eight
    // channels.
    Append(pcm, ToBytes(Tones(format, FrameLength + (channels - 1) * 333 + 1)));

    const Bytes stream = EncodeStream(encoder, pcm, 10000);
    const DecodedStream decoded = DecodeAtAnyCut(DecoderFor(encoder.Params().Cookie), stream);
    EXPECT_TRUE(decoded.Pcm == pcm);
    EXPECT_EQ(decoded.Formats.at(0).Normalized(), format);
  }
}

TEST(Alac, CodesALastPacketOfAFewSamples) {
  for (int channels = 1; channels <= 8; ++channels) {
    for (const size_t length : {1, 2, 3, 5, 8, 13, 127, 128}) {
      CAppleLosslessEncoder encoder({48000, channels});
      // Less than a packet is there, so everything comes out only when the stream ends.
      const Bytes pcm = Noise(length * channels * 2);
      const Bytes stream = EncodeStream(encoder, pcm);
      EXPECT_EQ(DecodeStream(*DecoderFor(encoder.Params().Cookie)(), stream).Pcm, pcm);
    }
  }
}

TEST(Alac, AWholePacketPassesInOneCall) {
  const Bytes pcm = ToBytes(Tones(CdFormat, 3 * FrameLength + 10));
  CAppleLosslessEncoder encoder({});
  GrowBuffer packets;
  // Encode returns the bytes it took: 3 * 4096 * 4 = 49152. The 10 frames left over stay with the
  // caller.
  EXPECT_EQ(encoder.Encode(pcm, packets), 3 * FrameLength * 4);

  DecodedPcm decoded;
  EXPECT_EQ(DecoderFor(CdCookie)()->Decode(packets.View(), decoded), packets.Size());
  EXPECT_EQ(decoded.GetStretch(0).Samples.size(), 3 * FrameLength * 4);
}

TEST(AlacDecoder, SurvivesBadData) {
  CAppleLosslessEncoder encoder({});
  const Bytes stream = EncodeStream(encoder, Tones(CdFormat, 16 * FrameLength));
  ExpectRecoveryFromDamage(DecoderFor(CdCookie), stream, std::numeric_limits<double>::infinity());
  ExpectNoiseToPass(DecoderFor(CdCookie), FrameLength * 2 * 8);

  // A stream that ends within a packet leaves nothing behind for the next.
  const auto decoder = DecoderFor(CdCookie)();
  // 500 bytes hold no complete packet, so no sound comes out. Were they kept, they would spoil the
  // first packet of the next stream, and the count below would fall short.
  EXPECT_EQ(DecodeStream(*decoder, ByteView(stream).first(500)).Pcm.size(), 0u);
  EXPECT_EQ(DecodeStream(*decoder, stream).Pcm.size(), 16 * FrameLength * 4);
}

}  // namespace
}  // namespace tonvert::test
