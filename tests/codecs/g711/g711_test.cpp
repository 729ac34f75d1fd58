/*
 * Compares the G.711 encoders with a plain segment search over the whole 16-bit range, and checks
 * decoding at full scale, around zero and with an incomplete last frame.
 */
#include "codecs/g711/g711.h"

#include <gtest/gtest.h>

#include <numeric>

#include "tests/support/codec_driver.h"

namespace tonvert::test {
namespace {

// The encoders as G.711 describes them: a search for the segment, then a shift for the step.
uint8_t SearchALaw(int sample) {
  // The shift rounds down, so -1 gives 0 and -32768 gives 4095, the same range as for positive
  // samples. For example, 1000 gives 125, segment 2 and step 15, and 0x2F ^ 0xD5 is 0xFA.
  const int value = sample < 0 ? -(sample >> 3) - 1 : sample >> 3;
  int segment = 0;
  while (value > (0x20 << segment) - 1) ++segment;
  // Segments 0 and 1 share one step size, hence the shift of at least 1.
  const int step = (value >> std::max(segment, 1)) & 0xF;
  return static_cast<uint8_t>((segment << 4 | step) ^ (sample < 0 ? 0x55 : 0xD5));
}

uint8_t SearchMuLaw(int sample) {
  const int value = std::abs(sample) + 0x84;
  int segment = 0;
  while (value > (0x100 << segment) - 1) ++segment;
  // Above 32635 the biased value passes 32767 and the search ends at segment 8, which is clipped
  // to the largest code. For example, 1000 becomes 1132, segment 3 and step 1, so the code is
  // 0x31.
  const int code = segment > 7 ? 0x7F : segment << 4 | ((value >> (segment + 3)) & 0xF);
  return static_cast<uint8_t>(code ^ (sample < 0 ? 0x7F : 0xFF));
}

TEST(G711, EncodesEverySampleAsTheSegmentSearchDoes) {
  Samples every(65536);
  std::iota(every.begin(), every.end(), int16_t{-32768});
  CAlaw alaw({8000, 1});
  CUlaw ulaw({8000, 1});
  const Bytes alawCodes = EncodeStream(alaw, every);
  const Bytes ulawCodes = EncodeStream(ulaw, every);
  for (size_t i = 0; i < every.size(); ++i) {
    ASSERT_EQ(alawCodes.at(i), SearchALaw(every[i])) << every[i];
    ASSERT_EQ(ulawCodes.at(i), SearchMuLaw(every[i])) << every[i];
  }
}

TEST(G711, DecodesWholeSampleFramesOnly) {
  CAlaw alaw({8000, 2});
  // The fifth byte is a left sample without its right one and must give no output.
  EXPECT_EQ(DecodeStream(alaw, Bytes{0xD5, 0x55, 0xAA, 0x2A, 0xD5}, 1).Pcm16(),
            (Samples{8, -8, 32256, -32256}));
  CUlaw ulaw({8000, 2});
  EXPECT_EQ(DecodeStream(ulaw, Bytes{0xFF, 0x7F, 0x80, 0x00, 0xFF}, 3).Pcm16(),
            (Samples{0, 0, 32124, -32124}));
}

}  // namespace
}  // namespace tonvert::test
