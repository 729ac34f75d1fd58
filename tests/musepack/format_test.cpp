/*
 * Checks the parts of the stream format that encoder and decoder share, where an error common to
 * both would pass a round trip. BitText stands in for a bit writer, so that codes and headers can
 * be compared as text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "musepack/code_tables.h"
#include "musepack/frame_format.h"
#include "musepack/stream_header.h"

namespace tonvert::test {
namespace {

using namespace MPC;

// Bits as text, first bit first.
struct BitText {
  std::string Text;

  // The highest of the `count` bits comes first, and bits above them are ignored.
  void PutBits(int count, uint32_t value) {
    while (count-- > 0) Text += (value >> count) & 1 ? '1' : '0';
  }
};

std::string TextOf(Code code) {
  BitText bits;
  bits.PutBits(code.Length, code.Bits);
  return bits.Text;
}

// Each code is the one before plus 1, cut to its own length: 000, 001, then 010 cut to 01, then 10
// cut to 1.
TEST(MpcFormat, CanonicalCodesStartWithTheLongest) {
  const CodeTable& pattern = VersionF7Codes.ScaleFactorPattern;
  EXPECT_EQ(TextOf(pattern.CodeOf(0)), "000");
  EXPECT_EQ(TextOf(pattern.CodeOf(2)), "001");
  EXPECT_EQ(TextOf(pattern.CodeOf(3)), "01");
  EXPECT_EQ(TextOf(pattern.CodeOf(1)), "1");
  EXPECT_EQ(TextOf(LastBandCodes.CodeOf(-1)), "00000000");
  EXPECT_EQ(TextOf(VersionF7Codes.Samples(7, 1).CodeOf(-31)), "00000000000000");
  EXPECT_EQ(TextOf(VersionF7Codes.Samples(7, 1).CodeOf(31)), "00000000000111");
}

TEST(MpcFormat, HeaderHasItsFieldsInPlace) {
  BitText bits;
  WriteStreamHeader({.Version = StreamVersion::Version17,
                     .FrameCount = 5,
                     .MidSide = true,
                     .MaxBand = 29,
                     .Profile = 10,
                     .SampleRateIndex = 3,
                     .TrueGapless = true,
                     .EncoderVersion = 110},
                    bits);
  const auto zeros = [](size_t count) { return std::string(count, '0'); };
  EXPECT_EQ(bits.Text, "00010111001010110101000001001101" + zeros(29) + "101" + "01" + "011101" +
                           "1010" + "00" + "11" + zeros(80) + "1" + zeros(31) + "01101110");
  EXPECT_EQ(std::ssize(bits.Text), MpcStreamHeader::Bits);
}

// Four steps double the factor: index 120 gives 1, and -8 gives 2^-32. Exact equality holds the
// table to correctly rounded floats.
TEST(MpcFormat, ScaleFactorsAreQuarterOctaves) {
  for (int index = -8; index < ScaleFactorCount; ++index) {
    EXPECT_EQ(ScaleFactorOf(index), static_cast<float>(std::exp2(index * 0.25 - 30))) << index;
  }
}

}  // namespace
}  // namespace tonvert::test
