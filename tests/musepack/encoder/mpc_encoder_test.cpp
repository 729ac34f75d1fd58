/*
 * Checks the bytes, the pacing and the size of the encoder's output, and how its frame writer
 * sends scale factors. Encoded runs a whole stream through a new encoder, while the pacing test
 * calls Encode and Flush itself.
 */
#include "musepack/encoder/mpc_encoder.h"

#include <gmock/gmock.h>

#include "tests/musepack/encoder/test_input.h"
#include "tests/support/codec_driver.h"

namespace tonvert::test {
namespace {

using namespace MPC_ENCODER;

Bytes Encoded(SampleView input, float quality) {
  CMpcEncoder encoder({.Quality = quality});
  return EncodeStream(encoder, input);
}

// Two frames go in and three come out. The third word starts with 0x5FA: 0, then 1 for mid/side,
// 011111 for a highest band of 31, and 1010 for profile 10.
TEST(MusepackEncoder, WritesTheHeaderAndEmptyFramesForSilence) {
  // Three frames follow the encoder's version: each a length of 8 in 20 bits, and 8 zeros.
  const std::array<uint32_t, 9> words = {0xF72B504D, 0,          0x5FA00000, 0,         0,
                                         0x80000000, 0x6E000080, 0x00000800, 0x00008000};
  EXPECT_EQ(Encoded(Samples(2 * 2 * FrameSamples), 5), ToBytes(AsBytes(std::span(words))));
}

TEST(MusepackEncoder, HandsOutLargePiecesAndTakesWholeFrames) {
  CMpcEncoder encoder({.Quality = 10});
  GrowBuffer output;
  const Bytes noise = Noise(9000);
  int frames = 0;
  // A frame is 1152 * 2 * 2 = 4608 bytes, so 9000 bytes hold just one whole frame and the rest is
  // not taken. Output stays empty until a large piece is ready.
  for (; output.Empty() && frames < 100; ++frames) ASSERT_EQ(encoder.Encode(noise, output), 4608u);
  EXPECT_GE(output.Size(), 32768u);
  EXPECT_LT(output.Size(), 32768u + 4440);
  EXPECT_EQ(encoder.Flush({}, output), AfterFlush::StreamFinished);
}

// The sizes come from the same separate evaluation as the model's ratios do.
TEST(MusepackEncoder, SpendsTheBitsThatItsRulesCallFor) {
  const std::pair<float, double> cases[] = {{0, 2660},  {1, 3984},  {2.5, 8984}, {3, 11088},
                                            {4, 16152}, {5, 21288}, {6, 24512},  {7.5, 29720},
                                            {9, 35760}, {10, 39436}};
  for (const auto& [quality, bytes] : cases) {
    EXPECT_NEAR(Encoded(Scene(), quality).size(), bytes, 0.003 * bytes) << quality;
  }
}

TEST(MusepackFrameWriter, SendsAScaleFactorWholeEvery32Frames) {
  CodedFrame frame;
  frame.Channels[0].Resolution[0] = 8;
  frame.Channels[0].ScaleFactorIndex[0] = {80, 80, 80};
  FrameWriter writer;
  std::vector<int> escapes;
  for (int i = 0; i < 70; ++i) {
    BitWriter bits(FrameWriter::MaxFrameWords);
    writer.WriteFrame(frame, bits);
    // This adds up to 295 bits, among them 20 for the length and 36 samples of 7 bits. A frame
    // that sends the index whole has another size. The writer outlives the loop because
    // differences need the previous frame's index.
    constexpr size_t WithDifference = 20 + 8 + 2 * 4 + 1 + 2 + 4 + 36 * 7;
    if (bits.HeldBits() != WithDifference) escapes.push_back(i);
  }
  EXPECT_THAT(escapes, testing::ElementsAre(0, 32, 64));
}

}  // namespace
}  // namespace tonvert::test
