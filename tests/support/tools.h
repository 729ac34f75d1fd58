// Independent tools, to check standard formats against.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "tests/support/signals.h"

namespace tonvert::test {

struct CommandResult {
  bool Succeeded = false;
  std::string Output;
  std::string Errors;
};

CommandResult RunCommand(const std::string& shellCommand);

std::string Quoted(const std::filesystem::path& path);

// Runs `before INPUT between OUTPUT` on temporary files with the given extensions, and returns the
// output file. The test fails if the tool fails or complains.
Bytes RunTool(const std::string& before, ByteView input, std::string_view inputExtension,
              const std::string& between, std::string_view outputExtension);

// The file that FFmpeg writes for `pcm`, such as ("-c:a ac3 -b:a 192k", "ac3").
Bytes FfmpegEncode(const PcmFormat& format, ByteView pcm, const std::string& options,
                   std::string_view extension);

// FFmpeg's decoding of a file to PCM of the given depth, in WAVE order.
Bytes FfmpegDecode(ByteView file, std::string_view extension, int bits = 16,
                   const std::string& inputOptions = "");

// One value that ffprobe reports, such as "stream=channel_layout" or "format=duration".
std::string Ffprobe(ByteView file, std::string_view extension, const std::string& entry);

}  // namespace tonvert::test
