/*
 * Checks the parts of the decoder one at a time: the code tables, the noise generator, the bands
 * settled by bit rate and the synthesis filter. The tables are tried exhaustively, the noise and
 * the bands against fixed numbers, and the filter against a slow reference in double precision.
 * Synthesize sends the same swelling noise through either of the filter's two paths, so that their
 * output can be compared.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/cpu.h"
#include "musepack/decoder/code_lookup.h"
#include "musepack/decoder/noise_generator.h"
#include "musepack/decoder/synthesis.h"
#include "musepack/decoder/version7_codes.h"
#include "tests/musepack/decoder/reference_decoder.h"

namespace tonvert::test {
namespace {

using namespace MPC;
using namespace MPC_DECODER;

std::vector<const CodeTable*> TablesOf(const CodeBook& codes) {
  std::vector tables = {&codes.ScaleFactorPattern, &codes.ScaleFactorDifference,
                        &codes.ResolutionDifference};
  for (const CodeTable& table : codes.SampleTables) tables.push_back(&table);
  return tables;
}

// The search for a long code relies on this to end.
void ExpectEveryBitPatternHasOneCode(const CodeTable& table) {
  // Each code is followed by all possible tails up to MaxLength bits, which the lookup must
  // ignore. The patterns add up to 2^MaxLength only if the codes leave no gap: lengths of 1, 2 and
  // 2 bits fill 1/2 + 1/4 + 1/4 of the space. With an overlap, one pattern would belong to two
  // values and fail in the loop.
  const CodeLookup lookup(table);
  int patterns = 0;
  for (int value = table.FirstValue; value < table.FirstValue + table.Count; ++value) {
    const Code code = table.CodeOf(value);
    const int freeBits = CodeTable::MaxLength - code.Length;
    for (uint64_t tail = 0; tail < 1u << freeBits; ++tail, ++patterns) {
      const auto entry = lookup.Find((code.Bits << freeBits | tail) << (64 - CodeTable::MaxLength));
      ASSERT_EQ(entry.Value, value);
      ASSERT_EQ(entry.Length, code.Length);
    }
  }
  EXPECT_EQ(patterns, 1 << CodeTable::MaxLength);
}

TEST(MpcCodes, AreCompleteAndHaveTheSameLengthsInEveryVersion) {
  ExpectEveryBitPatternHasOneCode(LastBandCodes);
  const auto version7 = TablesOf(Version7Codes);
  const auto versionF7 = TablesOf(VersionF7Codes);
  // TablesOf lists both sets in the same order, so one index names matching tables.
  for (size_t i = 0; i < version7.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectEveryBitPatternHasOneCode(*version7[i]);
    ExpectEveryBitPatternHasOneCode(*versionF7[i]);
    EXPECT_EQ(version7[i]->FirstValue, versionF7[i]->FirstValue);
    EXPECT_TRUE(std::ranges::equal(version7[i]->Codes, versionF7[i]->Codes, {}, &Code::Length,
                                   &Code::Length));
  }
}

TEST(MpcNoise, FollowsItsShiftRegisters) {
  NoiseGenerator noise;
  std::vector<int32_t> values(1000);
  for (int32_t& value : values) value = noise.Next();
  EXPECT_EQ(values[0], -380);
  EXPECT_EQ(values[99], -87);
  EXPECT_EQ(values[999], -220);
}

TEST(MpcSetup, TheBitRateSettlesWhatTheHeaderLeavesOpen) {
  // Pairs such as 64 and 65 lie on both sides of a limit. In the last two rows the header names
  // the band: 5 also pulls IsStartBand down to 5, where rates around 200 otherwise give 16, and 63
  // is cut to 31.
  constexpr struct {
    int HeaderBand, Bitrate, MaxBand, IsStartBand;
  } Cases[] = {{0, 0, 31, 4},    {0, 64, 20, 4},   {0, 65, 26, 8},   {0, 112, 26, 8},
               {0, 160, 26, 12}, {0, 161, 29, 16}, {0, 384, 29, 16}, {0, 385, 31, 16},
               {5, 200, 5, 5},   {63, 100, 31, 8}};
  for (const auto& c : Cases) {
    const StreamSetup setup =
        SetupStream({.IntensityStereo = true, .MaxBand = c.HeaderBand}, c.Bitrate);
    EXPECT_EQ(setup.MaxBand, c.MaxBand) << c.Bitrate;
    EXPECT_EQ(setup.IsStartBand, c.IsStartBand) << c.Bitrate;
  }
}

using SynthesisPath = void (SynthesisFilter::*)(const SubbandSamples&, FramePcm&);

Samples Synthesize(SynthesisPath path, std::span<const Slot> slots) {
  // One filter serves all slots because its memory runs on from frame to frame. The number of
  // slots must be a multiple of BandSamples, or the last step would pass the end.
  SynthesisFilter filter;
  Samples result;
  for (; !slots.empty(); slots = slots.subspan(BandSamples)) {
    SubbandSamples samples;
    for (int band = 0; band < BandCount; ++band) {
      for (int i = 0; i < RowLength; ++i) {
        samples[band][i] = static_cast<float>(slots[i / 2][i % 2][band]);
      }
    }
    FramePcm pcm;
    (filter.*path)(samples, pcm);
    result.insert(result.end(), pcm.begin(), pcm.end());
  }
  return result;
}

// Noise that swells from below one step to far beyond full scale.
std::vector<Slot> SwellingSlots() {
  std::mt19937 random;
  // At 3% more for each slot, the level climbs from 0.1 to about 34,000.
  std::vector<Slot> slots(12 * BandSamples);
  float level = 0.1f;
  for (Slot& slot : slots) {
    for (auto& channel : slot) {
      for (double& sample : channel) sample = std::uniform_real_distribution(-level, level)(random);
    }
    level *= 1.03f;
  }
  return slots;
}

TEST(MpcSynthesis, MatchesTheDirectFormAndClips) {
  const std::vector<Slot> slots = SwellingSlots();
  const Samples expected = ReferenceSynthesis(slots);
  const Samples actual = Synthesize(&SynthesisFilter::Synthesize, slots);
  ASSERT_EQ(std::ranges::max(expected), 32767);
  ASSERT_EQ(std::ranges::min(expected), -32768);
  EXPECT_LE(MaxDifference(expected, actual), 1);
  // Being one off is allowed, but only in fewer than one sample of 200.
  size_t differing = 0;
  for (size_t i = 0; i < expected.size(); ++i) differing += expected[i] != actual.at(i);
  EXPECT_LT(differing, expected.size() / 200);  // rounded the same way
}

TEST(MpcSynthesis, TheAcceleratedPathGivesTheSameSamples) {
  if (!HasAvx2()) GTEST_SKIP() << "no AVX2";
  const std::vector<Slot> slots = SwellingSlots();
  EXPECT_EQ(Synthesize(&SynthesisFilter::SynthesizeAccelerated, slots),
            Synthesize(&SynthesisFilter::Synthesize, slots));
}

}  // namespace
}  // namespace tonvert::test
