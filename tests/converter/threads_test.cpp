#include <gtest/gtest.h>

#include <future>

#include "tests/converter/format_cases.h"

namespace tonvert::test {
namespace {

// The reference code of these formats keeps its state in globals; the libraries must not.
TEST(Threads, SpeechCodersDoNotDisturbEachOther) {
  std::vector<FormatCase> formats = FormatCases();
  std::erase_if(formats,
                [](const auto& format) { return format.Name != "G729" && format.Name != "AmrWb"; });
  if (formats.empty()) GTEST_SKIP() << "built without libraries";

  const Samples noise = ToSamples(Noise(64000));
  const auto prepare = [&](const FormatCase& format) {
    return [&, encoder = format.Encoder(), decoder = ToPcm(format.Format)]() mutable {
      const Wave stream = encoder.ConvertStream(PcmWave(format.Format, noise), 640);
      return std::pair(stream.Data, decoder.ConvertStream(stream, 100).Data);
    };
  };
  for (const FormatCase& first : formats) {
    for (const FormatCase& second : formats) {
      auto one = std::async(std::launch::async, prepare(first));
      auto other = std::async(std::launch::async, prepare(second));
      one.wait();
      other.wait();
      EXPECT_TRUE(one.get() == prepare(first)()) << first.Name << " beside " << second.Name;
      EXPECT_TRUE(other.get() == prepare(second)()) << second.Name << " beside " << first.Name;
    }
  }
}

}  // namespace
}  // namespace tonvert::test
