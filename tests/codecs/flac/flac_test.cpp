/*
 * Encodes noise and tones to FLAC, then joins, cuts or damages the streams and compares the
 * decoder's output with the PCM that went in. FLAC is lossless, so undamaged frames must come back
 * byte for byte. Two tests also bound MostHeld, so a decoder that merely buffers its input fails
 * them.
 */
#include <gtest/gtest.h>

#include "core/format_error.h"
#include "tests/codecs/flac/flac_streams.h"
#include "tests/support/files.h"

namespace tonvert::test {
namespace {

constexpr size_t StreamHeaderSize = FLAC::FrameDecoder::StreamHeaderSize;

Bytes CdTones(size_t frames) { return ToBytes(Tones(CdFormat, frames)); }

TEST(Flac, FollowsStreamsOfAnyFormatOneBehindTheOther) {
  // No frame header can state the second rate, and the third stream has a single short frame.
  const std::pair<PcmFormat, size_t> parts[] = {{CdFormat, 9000},
                                                {{700001, 3, 24, 0x7}, 5000},
                                                {{8000, 1, 8, 0x1}, 1},
                                                {{96000, 8, 32, 0x63F}, 4097}};
  const auto decoder = FlacDecoder();
  Bytes streams;
  DecodedStream expected;
  for (const auto& [format, frames] : parts) {
    const Bytes pcm = Noise(frames * format.FrameBytes());
    const Bytes stream = EncodeFlac(format, pcm);
    // One decoder object takes the four streams in turn here, so its Info has to change with each
    // of them.
    EXPECT_TRUE(DecodeStream(*decoder, stream).Pcm == pcm);
    EXPECT_EQ(decoder->Info().Format, format);
    Append(streams, stream);
    Append(expected.Pcm, pcm);
    expected.Formats.push_back(format);
  }
  const DecodedStream actual = DecodeAtAnyCut(FlacDecoder, streams);
  EXPECT_TRUE(actual.Pcm == expected.Pcm);
  EXPECT_EQ(actual.Formats, expected.Formats);
}

TEST(Flac, SkipsMetadataAndTagsWithoutHoldingThem) {
  const Bytes pcm = CdTones(9000);
  const Bytes stream = EncodeFlac(CdFormat, pcm);
  const Bytes decoy = EncodeFlac(CdFormat, Noise(200000));
  Bytes pictureHeader(4);
  // A metadata block header is a type byte, here 6 for a picture, above a 24-bit length.
  StoreBe<uint32_t>(pictureHeader.data(), 6 << 24 | static_cast<uint32_t>(decoy.size()));
  const Bytes file = Join({Id3Tag(decoy), ByteView(stream).first(StreamHeaderSize), pictureHeader,
                           decoy, ByteView(stream).subspan(StreamHeaderSize), Noise(128)});

  EXPECT_TRUE(DecodeAtAnyCut(FlacDecoder, file).Pcm == pcm);
  // The decoy holds 200000 bytes of noise and the stream only 36000 bytes of PCM, so buffering
  // either copy of the decoy would break this bound.
  EXPECT_LT(DecodeStream(*FlacDecoder(), file, 100).MostHeld, 2 * stream.size());
}

TEST(Flac, TakesNoFrameInsideAFrameForOne) {
  // Noise is stored as it is, with the high byte first.
  Bytes pcm = Join({Noise(3000), EncodeFlac(CdFormat, CdTones(100)), Noise(9000)});
  pcm.resize(12000);
  // PCM has the low byte first. Swapping each pair makes the inner FLAC stream appear intact in
  // the outer one, frame headers included.
  for (size_t i = 0; i < pcm.size(); i += 2) std::swap(pcm[i], pcm[i + 1]);
  EXPECT_TRUE(DecodeAtAnyCut(FlacDecoder, EncodeFlac({44100, 1}, pcm)).Pcm == pcm);
}

TEST(Flac, DecodesTheWholeFramesOfAStreamWithoutItsEnds) {
  const Bytes pcm = CdTones(4 * 4096);
  const Bytes stream = EncodeFlac(CdFormat, pcm);
  // The cut takes 200 bytes off the front and one off the end, which spoils the first and the last
  // of four frames. Frames 1 and 2 remain, 32768 bytes of PCM from offset 16384.
  const ByteView middle = ByteView(stream).subspan(200, stream.size() - 201);
  EXPECT_TRUE(DecodeAtAnyCut(FlacDecoder, middle).Pcm ==
              ToBytes(ByteView(pcm).subspan(4096 * 4, 2 * 4096 * 4)));
}

TEST(Flac, FindsItsFramesAgain) {
  const Bytes stream = EncodeFlac(CdFormat, CdTones(44100));
  ExpectRecoveryFromDamage(FlacDecoder, stream, 200);
  EXPECT_GE(DecodeStream(*FlacDecoder(), Damaged(stream)).Pcm.size(), (44100u - 2 * 4096) * 4);
  ExpectNoiseToPass(FlacDecoder, 1 << 16);
}

TEST(Flac, GetsThroughAFloodOfFalseStarts) {
  // Each announces 65535 plain samples of 32 bits.
  const Bytes falseStart = {0xFF, 0xF8, 0x79, 0x0E, 0x00, 0xFF, 0xFE, 0x36, 0x02};
  Bytes flood;
  while (flood.size() < 16 << 20) Append(flood, falseStart);
  const DecodedStream result = DecodeStream(*FlacDecoder(), flood, 4096);
  // One false start of 9 bytes announces 262140 bytes of samples. The bound leaves room for a few
  // such frames but not for the 16 MiB flood.
  EXPECT_LT(result.MostHeld, 1u << 20);
}

TEST(Flac, RefusesWhatTheFormatCannotHold) {
  for (const PcmFormat& format : std::initializer_list<PcmFormat>{
           {0, 2}, {2000000, 2}, {44100, 9}, {44100, 2, 12}, {44100, 2, 32, 0, true}}) {
    EXPECT_THROW(FLAC::CFlacEncoder{format}, FormatError);
  }
}

}  // namespace
}  // namespace tonvert::test
