// One row for each format. The stream guarantees are tested on all of them.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/converter/test_converter.h"

namespace tonvert::test {

struct FormatCase {
  std::string Name;
  PcmFormat Format;  // 16-bit PCM that needs no conversion on its way into or out of the format

  // A format that we write: stores its settings, for InitConverter(Type).
  CodecType Type = CodecType::Current;
  std::function<void(TestConverter&)> Choose{};

  // A format that we only read: a stream of it, or nothing to skip the case.
  std::function<std::optional<Wave>()> ForeignStream{};

  bool IsLossless = false;
  size_t Delay = 0;       // sample frames by which the decoded audio lags behind the input
  size_t MaxPadding = 0;  // sample frames of silence that may follow it
  bool ChunkIsPacket = false;
  bool FindsFramesAgain = true;  // after damage

  // A converter that is ready to write this format.
  TestConverter Encoder() const;

  // Tones of that length, or all of a foreign stream.
  std::optional<Wave> Stream(int milliseconds = 500) const;
};

inline void PrintTo(const FormatCase& format, std::ostream* out) { *out << format.Name; }

std::vector<FormatCase> FormatCases();

// The rows that need third-party libraries; part of FormatCases where they are built.
std::vector<FormatCase> LibraryFormatCases();

// For the formats that are chosen by a wave format alone.
std::function<void(TestConverter&)> ChooseByWaveFormat(const WaveFormat& format);

}  // namespace tonvert::test
