/*
 * Checks the VOX codec on short runs of codes, two to a byte with the high half first.
 */
#include "codecs/adpcm/vox.h"

#include <gtest/gtest.h>

#include "tests/support/codec_driver.h"

namespace tonvert::test {
namespace {

Samples Decoded(ByteView codes) {
  CVox vox(8000);
  return DecodeStream(vox, codes, 1).Pcm16();
}

// One sample a call, so that every other one has to wait for its partner.
Bytes Encoded(SampleView samples) {
  CVox vox(8000);
  return EncodeStream(vox, samples, 1);
}

TEST(Vox, StartsFromRest) {
  EXPECT_EQ(Decoded(Bytes{0x00}), (Samples{32, 64}));
  // Codes 0 and 8 step up and down by the same least amount, and an 8 fills the half left by the
  // fifth sample.
  EXPECT_EQ(Encoded(Samples(5)), Bytes(3, 0x08));
}

TEST(Vox, LeaksAndLimitsItsPredictor) {
  const Samples swing = {-15,   -100,  -1000, -9000, -30000, -32768, -32768,
                         32767, 32767, 32767, 20000, 9000,   -17,    500};
  const Bytes codes = {0x0A, 0xFF, 0xFF, 0xF7, 0x40, 0xA9, 0xA0};
  EXPECT_EQ(Encoded(swing), codes);
  // The fourth sample shows the leak: -608 less a step of 1008 would be -1616, not -1600.
  EXPECT_EQ(Decoded(codes), (Samples{32, -128, -608, -1600, -3728, -8304, -18144, 4128, 31936,
                                     32767, 17664, 9440, -2496, -320}));
  EXPECT_EQ(Decoded(Bytes(20, 0x77)).back(), 32767);
  EXPECT_EQ(Decoded(Bytes(20, 0xFF)).back(), -32768);
}

}  // namespace
}  // namespace tonvert::test
