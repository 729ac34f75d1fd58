// The sample host: converts one audio file into another, through the component's COM interface.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "converter.h"
#include "failure.h"
#include "format_setters.h"
#include "options.h"
#include "output_file.h"
#include "targets.h"

namespace tonvert::sample {
namespace {

volatile std::sig_atomic_t StopRequested = 0;

void RequestStopOn(int signal) {
  const bool wasIgnored = std::signal(signal, [](int) { StopRequested = 1; }) == SIG_IGN;
  if (wasIgnored) std::signal(signal, SIG_IGN);
}

// These signals would end the program with its temporary file still there.
void CatchSignals() {
  RequestStopOn(SIGINT);
  RequestStopOn(SIGTERM);
#ifndef _WIN32
  RequestStopOn(SIGHUP);
  std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead
#endif
}

// A percentage on the terminal, if there is one, which is wiped away afterwards.
class Progress {
 public:
  ~Progress() {
    if (m_Shown >= 0) std::fputs("\r    \r", stderr);
  }

  void Show(int percent) {
    if (m_IsTerminal && percent != m_Shown) std::fprintf(stderr, "\r%3d%%", m_Shown = percent);
  }

 private:
  bool m_IsTerminal = isatty(STDERR_FILENO);
  int m_Shown = -1;
};

// A bare stream tells its format only by being decoded. So a converter of its own, set to the
// default PCM, runs up to the first audio.
AudioFormat Probe(InputFile& input) {
  constexpr size_t ChunkSize = 1024;
  Converter probe(input);
  Check(probe->InitConverter(static_cast<LONG>(CodecType::Pcm)), "InitConverter");
  while (!probe.HasEnded()) {
    const ByteView chunk = probe.ConvertNext(ChunkSize);
    if (chunk.size() == HeaderSize(chunk)) continue;

    AudioFormat format = probe.InputFormat();
    if (TagOf(input.Header()) == WaveTag::Float) format.Bits = 16;  // all that the converter keeps
    return format;
  }
  throw Failure(input.Path(), "no audio was found in it");
}

// The named parameters come after the format, which resets some, and before InitConverter, which
// is when others are read.
void SetUp(Converter& converter, const Request& request) {
  Check(SetFormat(*converter, request), "cannot set the output format");
  for (const NamedParameter& parameter : request.Given.Parameters) {
    converter.Set(parameter.Name, std::visit([](auto v) { return Variant(v); }, parameter.Value));
  }
  const std::string wanted = converter.OutputDescription();
  Check(converter->InitConverter(static_cast<LONG>(request.Type)), "cannot write " + wanted);
}

// The converter's statistics leave out what the end of the stream brings. So a duration that the
// output file can tell comes first, and PCM, which is never padded, tells the input's too.
void Report(const Converter& converter, CodecType type, const OutputFile& output) {
  const AudioFormat input = converter.InputFormat();
  const double seconds = type == CodecType::Pcm ? *output.Seconds() : converter.InputSeconds();
  std::printf("Input:  %s, %d Hz, %d %s, %d bits, %.2f s\n", converter.InputName().c_str(),
              static_cast<int>(input.Rate), static_cast<int>(input.Channels),
              input.Channels == 1 ? "channel" : "channels", static_cast<int>(input.Bits), seconds);
  std::printf("Output: %s, %.2f s\n", converter.OutputDescription().c_str(),
              output.Seconds().value_or(seconds));
}

void Convert(const Options& options) {
  const Target& target = FindTarget(options);
  InputFile input(options.Input);
  if (std::error_code error; std::filesystem::equivalent(options.Input, options.Output, error)) {
    throw Failure(options.Output, "this is the input file");
  }

  const Component component;
  const Request request = target.RequestFor(Probe(input), options);
  Converter converter(input);
  SetUp(converter, request);

  CatchSignals();
  OutputFile output(options.Output);
  for (Progress progress; !converter.HasEnded(); progress.Show(input.PercentRead())) {
    if (StopRequested) throw Failure("interrupted");
    output.Write(converter.ConvertNext(options.ChunkSize));
  }
  output.Finish();
  if (target.Type == CodecType::Mp3 && options.Quality) {
    converter.Set("WriteMpeg3VbrHeader", Variant(output.TemporaryPath().string()));
  }
  output.Publish();
  Report(converter, target.Type, output);
}

}  // namespace
}  // namespace tonvert::sample

int main(int argc, char** argv) {
  using namespace tonvert::sample;
  try {
    const Options options = ParseOptions(std::span(argv, static_cast<size_t>(argc)).subspan(1));
    if (options.Help) {
      std::fputs(Usage, stdout);
    } else {
      Convert(options);
    }
    return EXIT_SUCCESS;
  } catch (const std::bad_alloc&) {
    std::fputs("tonvert: out of memory\n", stderr);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "tonvert: %s\n", failure.what());
  }
  return EXIT_FAILURE;
}
