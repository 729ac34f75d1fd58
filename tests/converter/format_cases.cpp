#include "tests/converter/format_cases.h"

namespace tonvert::test {
namespace {

std::vector<FormatCase> OwnFormatCases() {
  return {
      {.Name = "Pcm",
       .Format = {48000, 6, 16, 0x60F},
       .Choose = [](auto& converter) { converter->SetFormatPCM(48000, 6, 16, 0x60F); },
       .IsLossless = true},
      {.Name = "Alaw",
       .Format = {8000, 2},
       .Choose = [](auto& converter) { converter->SetFormatALAW(8000, 2); }},
      {.Name = "Ulaw",
       .Format = {8000, 1},
       .Choose = [](auto& converter) { converter->SetFormatULAW(8000, 1); }},
  };
}

}  // namespace

TestConverter FormatCase::Encoder() const {
  TestConverter converter;
  Choose(converter);
  converter.Init(Type);
  return converter;
}

std::optional<Wave> FormatCase::Stream() const {
  if (ForeignStream) return ForeignStream();
  return Encoder().ConvertStream(PcmWave(Format, Tones(Format, Format.SampleRate / 2)));
}

std::vector<FormatCase> FormatCases() {
  std::vector<FormatCase> cases = OwnFormatCases();
#if TONVERT_WITH_LIBRARIES
  for (FormatCase& format : LibraryFormatCases()) cases.push_back(std::move(format));
#endif
  return cases;
}

std::function<void(TestConverter&)> ChooseByWaveFormat(const WaveFormat& format) {
  return [format](TestConverter& converter) { converter.SetWaveFormat(format); };
}

}  // namespace tonvert::test
