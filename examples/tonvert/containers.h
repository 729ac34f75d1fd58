// What reading and writing share of the two kinds of file that wrap their audio.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tonvert::sample {

using FourCc = std::array<char, 4>;

// A WAV file is one RIFF chunk that holds "WAVE" and further chunks, each padded to an even size.
struct RiffChunk {
  FourCc Id;
  uint32_t Size;
};

inline constexpr FourCc RiffId = {'R', 'I', 'F', 'F'};
inline constexpr FourCc WaveId = {'W', 'A', 'V', 'E'};
inline constexpr FourCc FormatId = {'f', 'm', 't', ' '};
inline constexpr FourCc FactId = {'f', 'a', 'c', 't'};
inline constexpr FourCc DataId = {'d', 'a', 't', 'a'};

// A plain PCM file's format chunk ends before cbSize.
inline constexpr uint32_t ShortFormatSize = 16;

// An AMR file is the line that names its band, then frames as chunks carry them.
struct AmrBand {
  std::string_view Magic;
  int32_t Rate;
  int32_t HighestMode;
};

inline constexpr AmrBand NarrowBand = {"#!AMR\n", 8000, 7};
inline constexpr AmrBand WideBand = {"#!AMR-WB\n", 16000, 8};

constexpr const AmrBand& NearestAmrBand(int64_t rate) {
  return rate > (NarrowBand.Rate + WideBand.Rate) / 2 ? WideBand : NarrowBand;
}

}  // namespace tonvert::sample
