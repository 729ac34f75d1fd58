/*
 * Checks the MS ADPCM codec against small blocks whose bytes or samples can be worked out by hand.
 * Decoded builds the codec from a wave header, while the encoder tests build it from MsAdpcmParams
 * and compare whole blocks.
 */
#include "codecs/adpcm/ms_adpcm.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/format_error.h"
#include "tests/codecs/adpcm/adpcm_header.h"
#include "tests/support/codec_driver.h"

namespace tonvert::test {
namespace {

using MSADPCM_CODEC::CMsAdpcm;

Samples Decoded(const AdpcmShape& shape, ByteView stream) {
  CMsAdpcm codec(shape.Header(WaveTag::MsAdpcm));
  return DecodeStream(codec, stream, 1).Pcm16();
}

TEST(MsAdpcm, SizesItsBlocksByTheRate) {
  for (const auto& [rate, channels, bytes, frames] : {std::array{8000, 1, 256, 500},
                                                      {22050, 2, 1024, 1012},
                                                      {32000, 1, 512, 1012},
                                                      {44100, 2, 2048, 2036}}) {
    CMsAdpcm codec(MsAdpcmParams{rate, channels});
    Bytes silentBlock(bytes);
    for (int c = 0; c < channels; ++c) silentBlock[channels + 2 * c] = 16;  // the least delta
    EXPECT_EQ(codec.FrameLength(), static_cast<size_t>(frames));
    // One silent frame still yields a full block, padded with zero codes.
    EXPECT_EQ(EncodeStream(codec, Samples(channels)), silentBlock);
  }
}

TEST(MsAdpcm, ChoosesEachChannelsPredictorAndRoundsPredictionsDown) {
  const Samples rampAndSwing = {-101,  900,    -333,  -800,  -571,   1000,  -790,
                                -700,  -1013,  850,   -1200, -32768, -1391, 32767,
                                -1500, -32768, -1700, 32767, -1777,  5};
  CMsAdpcm codec(MsAdpcmParams{8000, 2, 22});
  EXPECT_EQ(EncodeStream(codec, rampAndSwing),
            (Bytes{0x01, 0x02, 0x10, 0x00, 0xD4, 0x00, 0xB3, 0xFE, 0xE0, 0xFC, 0x9B,
                   0xFF, 0x84, 0x03, 0x04, 0x0E, 0x13, 0x18, 0x17, 0x58, 0xD7, 0x30}));
}

TEST(MsAdpcm, TakesAnUnknownPredictorForTheLast) {
  // The last predictor weighs the two samples before by 392/256 and -232/256. The header gives
  // 512, then 256, so the first prediction is 392 - 464 = -72. From -56 and 256 the next one is
  // -317.75, which loses its fraction toward zero.
  EXPECT_EQ(Decoded({1, 8}, Bytes{200, 16, 0, 0, 1, 0, 2, 0x1F}),
            (Samples{512, 256, -72 + 16, -317 - 16}));
}

TEST(MsAdpcm, KeepsAnEverGrowingDeltaFromOverflowing) {
  Bytes block = {0, 0xFF, 0x7F, 0, 0, 0, 0};
  // Code 8 stands for -8 and triples the delta each time, so without a limit the delta soon leaves
  // its range. The 249 bytes hold 498 codes.
  block.resize(256, 0x88);
  const Samples samples = Decoded({1, 256}, block);
  EXPECT_EQ(std::ranges::count(samples, -32768), 498);
}

TEST(MsAdpcm, DecodesAShortLastBlockAsFarAsItGoes) {
  const Bytes stream = Noise(128);
  const Samples whole = Decoded({2, 64}, stream);
  // A stereo header takes 14 bytes and brings two frames, and each byte after it adds one. Thus 13
  // bytes give nothing and 63 give 2 + 49 = 51.
  for (const auto& [bytes, frames] : {std::array{13, 0}, {14, 2}, {15, 3}, {63, 51}}) {
    EXPECT_EQ(Decoded({2, 64}, std::span(stream).first(64 + bytes)),
              Samples(whole.begin(), whole.begin() + 2 * (52 + frames)));
  }
}

TEST(MsAdpcm, RefusesHeadersThatMakeNoBlock) {
  for (const AdpcmShape shape :
       {AdpcmShape{0, 256}, {3, 768}, {1, 6}, {2, 13}, {1, 256, 501}, {1, 256, 500, 8}}) {
    EXPECT_THROW(CMsAdpcm{shape.Header(WaveTag::MsAdpcm)}, FormatError) << shape.BlockAlign;
  }
  EXPECT_EQ(Decoded({1, 0, 0, 0}, Bytes(256)).size(), 500u);
}

}  // namespace
}  // namespace tonvert::test
