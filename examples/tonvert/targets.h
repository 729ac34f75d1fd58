// The formats that can be written, and what each allows.
#pragma once

#include <span>
#include <string_view>

#include "converter.h"
#include "options.h"

namespace tonvert::sample {

// An output format, with the options that may say more about it.
struct Request : AudioFormat {
  CodecType Type;
  const Options& Given;
};

struct Target {
  std::string_view Name;  // an extension with its dot, or a value of --format
  CodecType Type;
  LONG MaxChannels;
  std::span<const LONG> Rates{};   // ascending; empty where any will do
  std::span<const LONG> Depths{};  // likewise

  // What the options ask for, and otherwise the nearest to the input's that this target allows.
  // Whether the options can be met is for the converter to say.
  Request RequestFor(const AudioFormat& input, const Options& options) const;
};

// Throws a Failure when the output's extension and --format name no target.
const Target& FindTarget(const Options& options);

}  // namespace tonvert::sample
