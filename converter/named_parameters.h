// What each name that SetAdditionalParam takes sets; <tonvert4/parameters.h> lists the names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "converter/chunk_converter.h"

namespace tonvert {

// A VARIANT's eight data bytes, which are read as the name asks, whatever its type says.
struct ParameterValue {
  uint64_t Bits = 0;
  std::optional<std::filesystem::path> Path{};  // a text, which is only ever a file's name

  bool Flag() const { return static_cast<uint16_t>(Bits) == 0xFFFF; }
  int32_t Integer() const { return static_cast<int32_t>(Bits); }
  int32_t First() const { return static_cast<int32_t>(Bits >> 32); }
  int32_t Second() const { return Integer(); }
};

// Names are case-sensitive, and an unknown one is ignored.
void SetNamedParameter(ChunkConverter& converter, std::string_view name,
                       const ParameterValue& value);

}  // namespace tonvert
