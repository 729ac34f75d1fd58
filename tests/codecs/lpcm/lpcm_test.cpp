/*
 * Spells out the stored bytes of big-endian and DVD PCM next to the little-endian PCM they stand
 * for. ExpectBothWays runs a pair through one converter in both directions, so the samples must
 * fill whole groups. Incomplete groups, header parsing and refused formats have tests of their
 * own.
 */
#include <gtest/gtest.h>

#include "codecs/lpcm/lpcm_convert.h"
#include "core/format_error.h"
#include "tests/support/codec_driver.h"

namespace tonvert::test {
namespace {

using enum CodecType;

void ExpectBothWays(const LpcmParams& params, const Bytes& stored, const Bytes& pcm) {
  CLpcmConvert codec(params);
  EXPECT_EQ(DecodeStream(codec, stored, 1).Pcm, pcm);
  EXPECT_EQ(EncodeStream(codec, pcm, 1), stored);
}

TEST(BigEndianPcm, StoresThreeLayoutsInAnOrderOfItsOwn) {
  struct Case {
    uint32_t Mask;
    // Entry i is the PCM channel that is stored in place i.
    Bytes WavePositions;
  };
  // With mask 0x3F, channel 3 moves to the end. Eight channels are rearranged even without a mask.
  // The last case has nine channels under a mask of six bits and keeps its order.
  for (const auto& [mask, positions] : {Case{0x3F, {0, 1, 2, 4, 5, 3}},
                                        {0x637, {0, 1, 2, 3, 5, 6, 4}},
                                        {0, {0, 1, 2, 4, 6, 7, 5, 3}},
                                        {0xB, {0, 1, 2}},
                                        {0x60F, {0, 1, 2, 3, 4, 5}},
                                        {0x3F, {0, 1, 2, 3, 4, 5, 6, 7, 8}}}) {
    Bytes stored;
    Bytes pcm;
    for (const uint8_t frame : {0xA0, 0xB0}) {
      for (uint8_t c = 0; c < positions.size(); ++c) {
        // The high byte tells the frame and the low byte the channel, so a mix-up of either shows.
        // Storage has the high byte first and PCM the low byte.
        Append(stored, Bytes{frame, positions[c]});
        Append(pcm, Bytes{c, frame});
      }
    }
    ExpectBothWays({PcmBigEndian, {48000, static_cast<int>(positions.size()), 16, mask}}, stored,
                   pcm);
  }
}

TEST(BigEndianPcm, ReadsItsMaskFromEitherKindOfExtension) {
  WaveFormat bare{WaveTag::PcmBigEndian, 6, 48000, 0, 12, 16};
  // The copy is taken before bare grows, so that each header gets only its own extension.
  WaveFormat extensible = bare;
  bare.Extend(uint32_t{0x60F});
  // Here a 16-bit field comes before the mask, whereas the bare form starts with the mask itself.
  extensible.Extend(uint16_t{16}, uint32_t{0x60F});
  EXPECT_EQ(LpcmParams::FromHeader(bare).Format.ChannelMask, 0x60Fu);
  EXPECT_EQ(LpcmParams::FromHeader(extensible).Format.ChannelMask, 0x60Fu);
}

TEST(DvdLpcm, GroupsTwoFramesAbove16Bits) {
  // A group holds the upper 16 bits of the samples of two frames, high byte first, and then their
  // low bytes: A B and C D, then E and F.
  ExpectBothWays({Lpcm, {48000, 1, 24}}, {0xA, 0xB, 0xC, 0xD, 0xE, 0xF},
                 {0xE, 0xB, 0xA, 0xF, 0xD, 0xC});
  // At 20 bits two samples share a byte for their low bits, the first in the upper half: 0xAB
  // gives 0xA0 and 0xB0.
  ExpectBothWays({Lpcm, {48000, 1, 20}}, {1, 2, 3, 4, 0xAB}, {0xA0, 2, 1, 0xB0, 4, 3});
  ExpectBothWays({Lpcm, {48000, 3, 20}}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0xAB, 0xCD, 0xEF},
                 {0xA0, 2, 1, 0xB0, 4, 3, 0xC0, 6, 5, 0xD0, 8, 7, 0xE0, 10, 9, 0xF0, 12, 11});
  ExpectBothWays({Lpcm, {48000, 3, 24}},
                 {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 21, 22, 23, 24, 25, 26},
                 {21, 2, 1, 22, 4, 3, 23, 6, 5, 24, 8, 7, 25, 10, 9, 26, 12, 11});
}

TEST(DvdLpcm, KeepsTheChannelOrderAndTheLengthAt16Bits) {
  // This is a single frame, since 16-bit samples need no partner frame.
  ExpectBothWays({Lpcm, {48000, 6, 16}}, {0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6},
                 {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0});
}

TEST(DvdLpcm, CompletesTheLastGroupWithSilence) {
  CLpcmConvert codec({Lpcm, {48000, 1, 20}});
  // The single frame gets a silent partner, hence the two zeros. The low half of 0xAF lies beyond
  // 20 bits and is dropped.
  EXPECT_EQ(EncodeStream(codec, Bytes{0xAF, 2, 1}), (Bytes{1, 2, 0, 0, 0xA0}));
  // The bit rate counts the 20 bits stored, not the 24 that a sample takes in PCM.
  EXPECT_EQ(codec.Info().Bitrate, 48000 * 20);
}

TEST(Lpcm, RefusesWhatHasNoLayout) {
  for (const LpcmParams params : {LpcmParams{Lpcm, {48000, 2, 8}},
                                  {Lpcm, {48000, 2, 32}},
                                  {Lpcm, {48000, 0, 24}},
                                  {PcmBigEndian, {48000, 2, 20}},
                                  {PcmBigEndian, {48000, 19, 16}},
                                  {PcmBigEndian, {48000, 2, 32, 0, true}}}) {
    EXPECT_THROW(CLpcmConvert{params}, FormatError);
  }
}

}  // namespace
}  // namespace tonvert::test
