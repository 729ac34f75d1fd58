/*
 * Runs converters side by side and compares their output with that of the same work done alone. A
 * difference means that some state is shared between instances. The first test pairs speech
 * coders; the second has eight threads go through the whole list of formats. In both, the run
 * alone comes after the concurrent one.
 */
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "tests/converter/format_cases.h"
#include "tests/support/silence.h"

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
    // The converters are made when prepare is called, on the calling thread, so that the task
    // itself does nothing but convert. It is mutable because converting changes them.
    return [&, encoder = format.Encoder(), decoder = ToPcm(format.Format)]() mutable {
      const Wave stream = encoder.ConvertStream(PcmWave(format.Format, noise), 640);
      return std::pair(stream.Data, decoder.ConvertStream(stream, 100).Data);
    };
  };
  for (const FormatCase& first : formats) {
    for (const FormatCase& second : formats) {
      auto one = std::async(std::launch::async, prepare(first));
      auto other = std::async(std::launch::async, prepare(second));
      // Both tasks must finish before the reference runs below, or those wouldn't be alone.
      one.wait();
      other.wait();
      EXPECT_TRUE(one.get() == prepare(first)()) << first.Name << " beside " << second.Name;
      // Pairing each format with itself too catches state shared by two instances of one codec.
      EXPECT_TRUE(other.get() == prepare(second)()) << second.Name << " beside " << first.Name;
    }
  }
}

// Each thread starts at another format, and all are new to the process: a table that a library
// builds on first use is built under contention.
TEST(Threads, EightConvertersDoNotDisturbEachOther) {
  constexpr size_t ThreadCount = 8;
  const std::vector<FormatCase> cases = FormatCases();
  std::vector<std::optional<Wave>> foreign;
  for (const FormatCase& format : cases) {
    foreign.push_back(format.ForeignStream ? format.ForeignStream() : std::nullopt);
  }

  const auto convertAll = [&](size_t first) {
    std::vector<Bytes> results(cases.size());
    for (size_t step = 0; step < cases.size(); ++step) {
      // Starts at `first` and wraps round. Results are stored by format and not by step, so runs
      // with different starts can be compared.
      const size_t i = (first + step) % cases.size();
      // Formats that can be written are encoded here, inside the thread, so encoders compete as
      // well. The others use the streams fetched beforehand.
      const std::optional<Wave> stream = cases[i].Choose ? cases[i].Stream(200) : foreign[i];
      TestConverter decoder;
      // The choice depends on the format's index, which makes it the same in each thread and in
      // the run alone.
      decoder.SetFlag("HighQualityResampling", i % 2 == 0);
      decoder.Init();
      if (stream) results[i] = decoder.ConvertStream(*stream).Data;
    }
    return results;
  };

  LoadModules();
  const Silence silence;
  // Sized in advance: each thread writes its own element, so no lock is needed.
  std::vector<std::vector<Bytes>> results(ThreadCount);
  {
    // The inner scope joins the threads at its end, before the results are read.
    std::vector<std::jthread> threads;
    for (size_t i = 0; i < ThreadCount; ++i) {
      threads.emplace_back([&, i] {
        // Declared before the converters are made, so it outlives them and this thread's COM
        // apartment is still open when they are released.
        const LoadedModules modules;
        // Evaluated from left to right, this starts the threads in pairs a quarter of the list
        // apart: with 20 formats at 0, 0, 5, 5, 10, 10, 15 and 15.
        results[i] = convertAll(i / 2 * cases.size() / 4);
      });
    }
  }
  const std::vector<Bytes> alone = convertAll(0);
  for (const std::vector<Bytes>& result : results) {
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_TRUE(result[i] == alone[i]) << cases[i].Name;
  }
}

}  // namespace
}  // namespace tonvert::test
