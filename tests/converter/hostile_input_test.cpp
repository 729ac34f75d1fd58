// Every decoder against damage and noise.

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/converter/format_cases.h"
#include "tests/support/allocation_watch.h"
#include "tests/support/codec_checks.h"
#include "tests/support/silence.h"

namespace tonvert::test {
namespace {

class HostileInput : public testing::TestWithParam<FormatCase> {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running. Foreign streams ignore the length
    // asked for here.
    std::optional<Wave> stream = m_Case.Stream(/*milliseconds=*/6000);
    if (!stream) GTEST_SKIP() << "the sample streams are absent";
    m_Stream = std::move(*stream);
  }

  // Each call decodes m_Stream with a new converter, so nothing carries over between runs. The
  // clean decode must therefore come before m_Stream is damaged.
  Samples Decode(size_t chunkSize) const {
    const Silence silence;
    return ToSamples(ToPcm(m_Case.Format).ConvertStream(m_Stream, chunkSize).Data);
  }

  const FormatCase& m_Case = GetParam();
  Wave m_Stream;
};

TEST_P(HostileInput, TheAudioBehindDamageComesOut) {
  const Samples clean = Decode(WholeStream);
  ASSERT_GT(m_Stream.Data.size(), 3000u);
  m_Stream.Data = Damaged(m_Stream.Data);
  const Samples damaged = Decode(WholeStream);
  // Where a chunk is a packet, cutting the stream into 100-byte chunks would change the packets
  // themselves, so the results could not be compared.
  if (!m_Case.ChunkIsPacket) {
    EXPECT_TRUE(Decode(100) == damaged);
  }
  if (!m_Case.FindsFramesAgain) return;

  // Tones that end as they should are no noise, and no leftover of the first half.
  const size_t tail = clean.size() / 8;
  // Of 288000 clean samples, more than 180000 must come out, and the last 36000 must match in
  // loudness within 20 percent.
  ASSERT_GT(damaged.size(), clean.size() * 5 / 8);
  const double level = Rms(SampleView(damaged).last(tail)) / Rms(SampleView(clean).last(tail));
  EXPECT_NEAR(level, 1, 0.2);
}

// TONVERT_NOISE_MB makes this the long run.
TEST_P(HostileInput, NoiseIsNotHoarded) {
  constexpr size_t ChunkSize = 4096;
  const char* const megabytes = std::getenv("TONVERT_NOISE_MB");
  // 256 chunks of 4096 bytes make one megabyte; without the variable the test feeds 256 KB.
  const size_t chunks = megabytes ? std::stoul(megabytes) * 256 : 64;

  const Silence silence;
  TestConverter decoder = ToPcm(m_Case.Format);
  // An eighth of the real stream gets the decoder going before the noise arrives.
  decoder.Convert(m_Stream.Format, ByteView(m_Stream.Data).first(m_Stream.Data.size() / 8));
  AllocationWatch& watch = AllocationWatch::Get();
  // Resetting the peak to the live bytes keeps earlier allocations out of the measurement. The 8
  // MB limit is the same however much noise is fed.
  const int64_t before = watch.PeakBytes = watch.LiveBytes;
  for (uint32_t i = 0; i < chunks; ++i) decoder.Convert(m_Stream.Format, Noise(ChunkSize, i));
  decoder.End();
  EXPECT_LT(watch.PeakBytes - before, 8 << 20);
}

INSTANTIATE_TEST_SUITE_P(Formats, HostileInput, testing::ValuesIn(FormatCases()),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace tonvert::test
