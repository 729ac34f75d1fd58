// The command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace tonvert::sample {

// What --set gives: a flag, an integer, or a pair packed as first * 2^32 + second.
struct NamedParameter {
  std::string Name;
  std::variant<bool, int32_t, int64_t> Value;
};

struct Options {
  std::filesystem::path Input;
  std::filesystem::path Output;
  std::optional<std::string> Format;
  std::optional<int32_t> Rate;
  std::optional<int32_t> Channels;
  std::optional<int32_t> Bits;
  std::optional<int32_t> Bitrate;  // kbit/s
  std::optional<double> Quality;
  std::optional<int32_t> Mode;
  size_t ChunkSize = 32768;
  std::vector<NamedParameter> Parameters;
  bool Help = false;
};

extern const char* const Usage;

// Throws a Failure that names what is wrong.
Options ParseOptions(std::span<char* const> arguments);

}  // namespace tonvert::sample
