// Usage: make_seeds DECODE_FOLDER CALL_FOLDER
//
// Writes a valid script for every decoder and every encoder.

#include "fuzz/scripts.h"
#include "tests/converter/format_cases.h"

using namespace tonvert::test;

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  constexpr size_t MaxStreamSize = 12000;
  const std::filesystem::path decodeFolder = argv[1];
  const std::filesystem::path callFolder = argv[2];

  for (const FormatCase& format : FormatCases()) {
    std::optional<Wave> stream = format.Stream(/*milliseconds=*/150);
    if (!stream) continue;
    stream->Data.resize(std::min(stream->Data.size(), MaxStreamSize));
    WriteBytes(decodeFolder / format.Name, MakeDecodeScript(*stream));
    if (format.Choose) WriteBytes(callFolder / format.Name, MakeCallScript(stream->Format));
  }

  // No tool here writes SBR or parametric stereo.
  if (const std::optional<Bytes> stream = ReadSample("he-aac.aac")) {
    WriteBytes(decodeFolder / "HeAac", MakeDecodeScript({{tonvert::WaveTag::Aac}, *stream}));
  }
}
