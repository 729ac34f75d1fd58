/*
 * Checks the DTS decoder on streams made by FFmpeg, since there is no encoder of our own here.
 * DtsTones gives 40 frames in the usual 16-bit big-endian packing, and SwapWords and To14BitWords
 * turn them into the other packings that must decode to the same samples.
 */
#include <gtest/gtest.h>

#include "codecs/dts/dts_decoder.h"
#include "tests/support/codec_checks.h"
#include "tests/support/tools.h"

namespace tonvert::test {
namespace {

constexpr PcmFormat Surround = {48000, 6, 16, 0x3F};
constexpr size_t FrameSize = 1792;  // 512 samples at 48000 Hz and 1344 kbit/s

std::unique_ptr<Decoder> DtsDecoder() { return std::make_unique<DTS_DECODER::CDtsDecoder>(); }

Bytes DtsTones(const PcmFormat& format) {
  return FfmpegEncode(format, ToBytes(Tones(format, 40 * 512)), "-strict -2 -b:a 1344k", "dts");
}

Bytes SwapWords(Bytes bytes) {
  // The length must be even, as each step touches a pair.
  for (size_t i = 0; i < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
  return bytes;
}

// Every word has 14 bits and their sign.
Bytes To14BitWords(ByteView stream) {
  // The last words read four bytes from near the end, so the padding keeps them inside the buffer.
  const Bytes padded = Join({stream, Bytes(4)});
  Bytes words;
  for (size_t bit = 0; bit < stream.size() * 8; bit += 14) {
    // The left shift drops the bits already used, and the right one keeps the next 14 and repeats
    // their sign. The bytes 7F FE 80 01 thus begin 0x1FFF, 0xE800.
    const int32_t word = LoadBe<int32_t>(&padded[bit / 8]) << bit % 8 >> 18;
    Append(words, Bytes{static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word)});
  }
  return words;
}

TEST(Dts, DecodesEveryLayoutAsFfmpegDoes) {
  // This one decoder goes through all the formats, so nothing of one stream may linger into the
  // next.
  const auto decoder = DtsDecoder();
  for (const PcmFormat& format : std::initializer_list<PcmFormat>{
           {32000, 1, 16, 0x1}, CdFormat, {48000, 4, 16, 0x33}, {48000, 5, 16, 0x37}, Surround}) {
    SCOPED_TRACE(format.Channels);
    const Bytes stream = DtsTones(format);
    const DecodedStream decoded = DecodeAtAnyCut(DtsDecoder, stream);
    const Samples reference = ToSamples(FfmpegDecode(stream, "dts"));
    EXPECT_EQ(decoded.Pcm16().size(), reference.size());
    // DTS is lossy and decoders round differently, so only closeness can be asked for.
    EXPECT_GT(Snr(reference, decoded.Pcm16()), 70);

    EXPECT_EQ(DecodeStream(*decoder, stream).Formats, std::vector{format});
    EXPECT_EQ(decoder->Info().Format, format);
    EXPECT_EQ(decoder->Info().Bitrate, 1344000);
  }
}

TEST(Dts, PutsEveryChannelOnItsSpeaker) {
  const Samples pcm = DecodeStream(*DtsDecoder(), DtsTones(Surround)).Pcm16();
  for (int channel = 0; channel < 6; ++channel) {
    EXPECT_GT(ToneLevel(OneChannel(pcm, 6, channel), 48000, ToneFrequency(Surround, channel)), 0.1);
  }
}

TEST(Dts, ReadsEveryPackingAndSkipsExtensions) {
  const Bytes stream = DtsTones(Surround);
  const Bytes pcm = DecodeStream(*DtsDecoder(), stream).Pcm;
  Bytes extended;
  ForEachBlock(stream, FrameSize, [&](ByteView core) {
    // The four bytes are the sync word of an extension, which must be passed over without any
    // sound being lost.
    Append(extended, Join({core, Bytes{0x64, 0x58, 0x20, 0x25}, Noise(500)}));
  });
  for (const Bytes& variant :
       {SwapWords(stream), To14BitWords(stream), SwapWords(To14BitWords(stream)), extended}) {
    EXPECT_TRUE(DecodeAtAnyCut(DtsDecoder, variant).Pcm == pcm);
  }
  // A single frame has to come out although no other follows to confirm where it ends.
  EXPECT_EQ(DecodeAtAnyCut(DtsDecoder, ByteView(stream).first(FrameSize)).Pcm.size(), 512u * 12);
}

TEST(Dts, FollowsAChangeOfFormatAndFindsItsFramesAgain) {
  const Bytes stream = DtsTones(Surround);
  EXPECT_EQ(DecodeAtAnyCut(DtsDecoder, Join({stream, DtsTones(CdFormat)})).Formats,
            (std::vector{Surround, CdFormat}));
  ExpectRecoveryFromDamage(DtsDecoder, stream, 200);
  ExpectNoiseToPass(DtsDecoder, 16);
}

}  // namespace
}  // namespace tonvert::test
