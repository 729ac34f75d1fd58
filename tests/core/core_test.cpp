/*
 * Checks the core helpers directly, without a converter or a file. Each test builds its own data
 * and pushes one type to its edge: buffer sizes that overflow, samples that would start
 * misaligned, format extensions that end too early. No state passes between the tests.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "core/decoded_pcm.h"
#include "core/samples.h"
#include "core/wave_format.h"
#include "tests/support/signals.h"

namespace tonvert::test {
namespace {

// 0x30 names two speakers for two channels and stays. 0x7 names three, so the default 0x3 replaces
// it. Nine channels have no default and get 0.
TEST(ChannelMask, IsKeptOnlyWhenItNamesEveryChannel) {
  EXPECT_EQ(NormalizeChannelMask(2, 0x30), 0x30u);
  EXPECT_EQ(NormalizeChannelMask(2, 0x7), 0x3u);
  EXPECT_EQ(NormalizeChannelMask(6, 0), 0x3Fu);
  EXPECT_EQ(NormalizeChannelMask(9, 0), 0u);
  EXPECT_EQ(NormalizeChannelMask(1, 0x40000), 0x1u);
}

TEST(GrowBuffer, KeepsItsContentsWhenItGrowsAndWhenItCannot) {
  const Bytes noise = Noise(100000);
  GrowBuffer buffer;
  ForEachBlock(noise, 1000, [&](ByteView block) { buffer.Append(block); });
  EXPECT_THROW(buffer.Extend(GrowBuffer::MaxSize), std::bad_alloc);
  // 2^62 elements of 4 bytes are 2^64 bytes, which wraps to 0 in 64 bits.
  EXPECT_THROW(buffer.Extend<int32_t>(uint64_t{1} << 62), std::bad_alloc);
  buffer.DropFront(10);
  EXPECT_EQ(ToBytes(buffer.View()), Bytes(noise.begin() + 10, noise.end()));
}

TEST(DecodedPcm, StartsAnAlignedStretchAtEachChangeOfFormat) {
  const PcmFormat odd = {8000, 1, 24};
  DecodedPcm pcm;
  pcm.BufferFor(odd).Append(Bytes{1, 2, 3});
  pcm.Extend16(CdFormat, 1);
  pcm.Extend16(CdFormat, 2);
  ASSERT_EQ(pcm.StretchCount(), 2u);
  EXPECT_EQ(ToBytes(pcm.GetStretch(0).Samples), (Bytes{1, 2, 3}));
  EXPECT_EQ(pcm.GetStretch(1).Format, CdFormat);
  // 1 + 2 frames of 4 bytes, aligned despite the 3 bytes before them.
  EXPECT_EQ(pcm.GetStretch(1).Samples.size(), 12u);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(pcm.GetStretch(1).Samples.data()) % 4, 0u);
}

TEST(WaveFormat, ReadsNothingBeyondItsExtension) {
  Bytes chunk = ToBytes(WaveFormat::FromPcm({48000, 6, 24, 0x60F}).Bytes());
  chunk.resize(400, 0xFF);
  EXPECT_EQ(WaveFormat::Parse(chunk)->ToPcm(), (PcmFormat{48000, 6, 24, 0x60F}));
  // The extension has 22 bytes, so the 0xFF bytes from offset 22 on must not show.
  EXPECT_EQ(WaveFormat::Parse(chunk)->ExtensionAt<uint32_t>(22), 0u);
  EXPECT_FALSE(WaveFormat::Parse(ByteView(chunk).first(39)));
  EXPECT_EQ(WaveFormat::ParseTruncated(ByteView(chunk).first(39))->ChannelMask(), 0u);

  StoreLe<uint16_t>(&chunk[16], 341);
  EXPECT_TRUE(WaveFormat::Parse(chunk));
  // 18 + 342 = 360 bytes are refused although the chunk holds 400.
  StoreLe<uint16_t>(&chunk[16], 342);
  EXPECT_FALSE(WaveFormat::Parse(chunk));
}

TEST(Samples, FloatsAreLimitedAndTruncated) {
  // 0.5 * 32767 = 16383.5, and the fraction is dropped.
  EXPECT_EQ(FloatTo16(0.5f), 16383);
  EXPECT_EQ(FloatTo16(-2.0f), -32767);
  EXPECT_EQ(FloatTo16(INFINITY), 32767);
  EXPECT_EQ(FloatTo16(NAN), 0);
}

}  // namespace
}  // namespace tonvert::test
