/*
 * Tests the IMA ADPCM codecs at the level of single bytes and samples, for wave blocks, QuickTime
 * packets, streamed chunks and bit-packed runs. Most expected values can be worked out by hand
 * from the header size and two codes a byte. Decoded builds a fresh decoder for each stream, while
 * some encoder tests reuse one to see what state it carries on.
 */
#include "codecs/adpcm/ima_adpcm.h"

#include <gtest/gtest.h>

#include "core/format_error.h"
#include "tests/codecs/adpcm/adpcm_header.h"
#include "tests/support/codec_driver.h"

namespace tonvert::test {
namespace {

using enum WaveTag;

Samples Decoded(WaveTag tag, const AdpcmShape& shape, ByteView stream) {
  return DecodeStream(*MakeImaAdpcmDecoder(shape.Header(tag)), stream).Pcm16();
}

TEST(ImaAdpcm, SizesItsBlocksByPlatformAndRate) {
  struct Case {
    ImaAdpcmParams Params;
    size_t Bytes;
    size_t Frames;
  };
  // A wave block has four header bytes per channel, which also give the first frame: (256 - 4) * 2
  // + 1 = 505 in mono. QuickTime ignores the requested 72 and uses 34 bytes per channel.
  for (const auto& [params, bytes, frames] : {Case{{8000, 1}, 256, 505},
                                              {{22050, 2}, 1024, 1017},
                                              {{44100, 2}, 2048, 2041},
                                              {{44100, 2, ImaPlatform::Wave, 72}, 72, 65},
                                              {{44100, 2, ImaPlatform::QuickTime, 72}, 68, 64}}) {
    const auto encoder = MakeImaAdpcmEncoder(params);
    EXPECT_EQ(encoder->FrameLength(), frames);
    // One frame of input is enough for a full block, as the rest is filled.
    EXPECT_EQ(EncodeStream(*encoder, Samples(params.Channels)).size(), bytes);
  }
}

TEST(ImaAdpcm, CarriesItsStateIntoTheNextHeader) {
  const Bytes wave = EncodeStream(*MakeImaAdpcmEncoder({8000, 1, ImaPlatform::Wave, 8}),
                                  Samples{0, 9999, 9999, 9999, 9999, 9999, 9999, 9999, 9999, -2});
  // Eight bytes hold nine mono frames, so -2 opens the second block. The jump to 9999 gives the
  // largest code, 7, eight times, and each raises the step index by 8, to 64.
  EXPECT_EQ(Bytes(&wave.at(4), &wave.at(12)), (Bytes{0x77, 0x77, 0x77, 0x77, 0xFE, 0xFF, 64, 0}));

  // QuickTime rounds the predictor to nine bits, but not beyond full scale.
  for (const auto& [level, word] : {std::array{100, 0x80}, {-100, -0x80}, {32767, 0x7F80}}) {
    const Bytes packets = EncodeStream(*MakeImaAdpcmEncoder({8000, 1, ImaPlatform::QuickTime}),
                                       Samples(128, static_cast<int16_t>(level)));
    // The second packet starts at byte 34. The mask removes the step index: 100 rounds to 128,
    // while 32767 stays at 0x7F80 instead of overflowing to 0x8000.
    EXPECT_EQ(LoadBe<int16_t>(&packets.at(34)) & ~0x7F, word);
  }
}

TEST(ImaAdpcm, LimitsTheStepIndexOfAHeader) {
  // Code 0 adds an eighth of the step, so the first decoded sample shows which step was chosen.
  constexpr int16_t LargestStep = 32767 >> 3;
  EXPECT_EQ(Decoded(ImaAdpcm, {1, 256}, Bytes{0, 0, 0x7F, 0, 0}).at(1), LargestStep);
  // As a signed byte 0x80 is negative and is raised to index 0, whose step of 7 gives 7 >> 3 = 0.
  EXPECT_EQ(Decoded(ImaAdpcm, {1, 256}, Bytes{0, 0, 0x80, 0, 0}).at(1), 0);
  EXPECT_EQ(Decoded(ImaQuickTime, {1, 34}, Bytes{0, 0x7F, 0}).at(0), LargestStep);
  EXPECT_EQ(Decoded(ImaStreamed, {1, 2}, Bytes{0, 0, 0xFF, 0, 2, 0, 0, 0, 0}).at(0), LargestStep);
}

TEST(ImaAdpcm, DecodesAShortLastBlockAsFarAsItGoes) {
  struct Case {
    WaveTag Tag;
    AdpcmShape Shape;
    size_t Bytes;
    int Frames;
  };
  const Bytes stream = Noise(256);
  // Only complete frames count. Nine mono bytes give the header's frame and ten codes, so 11.
  // Stereo wave blocks alternate four bytes per channel: of 20 bytes the last four belong to the
  // left alone and add nothing, and one more byte on the right adds two frames.
  for (const auto& [tag, shape, bytes, frames] : {Case{ImaAdpcm, {1, 256}, 3, 0},
                                                  {ImaAdpcm, {1, 256}, 4, 1},
                                                  {ImaAdpcm, {1, 256}, 9, 11},
                                                  {ImaAdpcm, {2, 256}, 20, 9},
                                                  {ImaAdpcm, {2, 256}, 21, 11},
                                                  {ImaQuickTime, {1, 34}, 34 + 5, 64 + 6},
                                                  {ImaQuickTime, {2, 68}, 36, 0},
                                                  {ImaQuickTime, {2, 68}, 37, 2}}) {
    // The start of the full decoding is the reference, so cutting a block must not change the
    // samples before the cut.
    Samples start = Decoded(tag, shape, stream);
    start.resize(frames * shape.Channels);
    EXPECT_EQ(Decoded(tag, shape, Bytes(&stream[0], &stream[bytes])), start) << bytes;
  }
}

TEST(ImaAdpcm, TakesTheShapeOfWaveBlocksFromTheHeader) {
  const Bytes stream = Noise(512);
  EXPECT_EQ(Decoded(ImaAdpcm, {1, 128}, stream).size(), 4 * 249u);
  // A smaller frame count in the header wins, and the rest of each block is skipped.
  EXPECT_EQ(Decoded(ImaAdpcm, {1, 128, 240}, stream).size(), 4 * 240u);
  // Without a block size the decoder falls back on 256 bytes and 505 frames, whatever count the
  // header states.
  EXPECT_EQ(Decoded(ImaAdpcm, {1, 0, 1017, 0}, stream).size(), 2 * 505u);
}

TEST(ImaAdpcm, RefusesWhatMakesNoBlock) {
  // No channels, too many, blocks shorter than their headers, 506 frames where 505 fit, and codes
  // of three bits.
  for (const AdpcmShape shape :
       {AdpcmShape{0, 256}, {3, 768}, {1, 3}, {2, 7}, {1, 256, 506}, {1, 256, 505, 3}}) {
    EXPECT_THROW(MakeImaAdpcmDecoder(shape.Header(ImaAdpcm)), FormatError) << shape.BlockAlign;
  }
  EXPECT_THROW(MakeImaAdpcmDecoder(AdpcmShape{3, 1}.Header(ImaBitPacked)), FormatError);
  // Bit-packed data can be decoded but not encoded. 100 stereo bytes leave 92 for codes, no
  // multiple of eight, and 40000 mono bytes would hold 79993 frames, more than 16 bits can count.
  for (const ImaAdpcmParams params : {ImaAdpcmParams{0, 1},
                                      {8000, 0},
                                      {8000, 1, ImaPlatform{0}},
                                      {8000, 1, ImaPlatform::BitPacked},
                                      {8000, 2, ImaPlatform::Wave, 100},
                                      {8000, 1, ImaPlatform::Wave, 40000}}) {
    EXPECT_THROW(MakeImaAdpcmEncoder(params), FormatError);
  }
}

TEST(ImaAdpcm, StreamsOneMonoPacketAChunk) {
  const auto encoder = MakeImaAdpcmEncoder({8000, 2, ImaPlatform::Streamed});
  EXPECT_EQ(encoder->InputFormat().Channels, 1);
  const Bytes first = EncodeStream(*encoder, Samples{100, 100, 100, -100, -100});
  // Predictor, step index and a count of 5, then the codes with the high half of each byte first.
  // The last half byte is filler, which the count lets the decoder drop.
  EXPECT_EQ(first, (Bytes{0, 0, 0, 0, 5, 0, 0, 0, 0x77, 0x7F, 0x90}));
  // The state outlives the end of a stream: four codes of full size raise the index to 32 and the
  // last lowers it to 31. The predictor is -90, where the decoder below arrives at -88.
  EXPECT_EQ(EncodeStream(*encoder, Samples{-96}), (Bytes{0xA6, 0xFF, 31, 0, 1, 0, 0, 0, 0x80}));

  // The decoder rounds each difference once, and drops the filler.
  EXPECT_EQ(Decoded(ImaStreamed, {2, 2}, first), (Samples{13, 43, 106, -30, -88}));
  // One byte short of the eight-byte header.
  EXPECT_EQ(Decoded(ImaStreamed, {1, 2}, Bytes(7)), Samples{});
}

TEST(ImaAdpcm, NeedsAWholeHeaderForARunOfBitPackedCodes) {
  // Two bits of width and 22 for each channel make 46 bits in stereo, more than five bytes hold.
  EXPECT_EQ(Decoded(ImaBitPacked, {2, 1}, Bytes(5)), Samples{});
  // The mono header takes three bytes: width 2, predictor -2 and step index 0. The last byte holds
  // the codes 1, 1, 3 and 0; the first adds 7 * 3 / 2 = 10, which gives 8.
  EXPECT_EQ(Decoded(ImaBitPacked, {1, 1}, Bytes{0x3F, 0xFF, 0x80, 0x5C}),
            (Samples{-2, 8, 21, 5, 11}));
}

}  // namespace
}  // namespace tonvert::test
