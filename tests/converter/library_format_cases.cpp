#include "tests/converter/format_cases.h"

namespace tonvert::test {

std::vector<FormatCase> LibraryFormatCases() {
  return {
      {.Name = "G721",
       .Format = {8000, 1},
       .Choose = [](auto& converter) { converter->SetFormatG721(8000); },
       .MaxPadding = 127},
      {.Name = "G723",
       .Format = {8000, 1},
       .Choose = [](auto& converter) { converter->SetFormatG723(8000, 3); },
       .MaxPadding = 127},
      {.Name = "G726",
       .Format = {8000, 1},
       .Choose = [](auto& converter) { converter->SetFormatG726(8000, 2); },
       .MaxPadding = 127},
      {.Name = "G729",
       .Format = {8000, 1},
       .Choose = [](auto& converter) { converter->SetFormatG729(8000); },
       .Delay = 40,
       .MaxPadding = 79},
      {.Name = "Gsm",
       .Format = {8000, 1},
       .Type = CodecType::Gsm,
       .Choose = [](auto& converter) { converter->SetFormatGSM(8000); },
       .MaxPadding = 319},
      {.Name = "AmrNb",
       .Format = {8000, 1},
       .Choose = [](auto& converter) { converter->SetFormatAMR(8000, 7); },
       .Delay = 40,
       .MaxPadding = 159},
      {.Name = "AmrWb",
       .Format = {16000, 1},
       .Choose = [](auto& converter) { converter->SetFormatAMR(16000, 8); },
       .Delay = 95,
       .MaxPadding = 319},
      // In these two, any bytes are frames of some kind.
      {.Name = "G723_1",
       .Format = {8000, 1},
       .ForeignStream =
           [] {
             return Wave{{WaveTag::G723_1, 1, 8000}, Noise(2000)};
           }},
      {.Name = "Qcelp",
       .Format = {8000, 1},
       .ForeignStream =
           [] {
             return Wave{{WaveTag::Qcelp, 1, 8000}, Noise(2000)};
           }},
  };
}

}  // namespace tonvert::test
