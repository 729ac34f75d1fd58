/*
 * Runs command-line programs through the shell and hands their output files and text to the tests.
 * RunCommand starts every process; RunTool adds input and output files around it, and the FFmpeg
 * helpers mostly compose its arguments. Each call has its own folder, whose files are read before
 * it is removed.
 */
#include "tests/support/tools.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/files.h"

namespace tonvert::test {
namespace {

// Errors alone are logged, which lets RunTool demand an empty error stream. The trailing space
// separates what callers append.
const std::string Ffmpeg = "ffmpeg -nostdin -v error ";

std::string ReadText(const std::filesystem::path& file) {
  const Bytes bytes = ReadBytes(file);
  return {bytes.begin(), bytes.end()};
}

std::filesystem::path FileIn(const TempDir& dir, std::string_view name, std::string_view type) {
  return (dir / name).replace_extension(type);
}

}  // namespace

CommandResult RunCommand(const std::string& shellCommand) {
  const TempDir dir;
  // The parentheses make the redirection cover the whole command, including each part of a list or
  // pipeline.
  const std::string redirected =
      "(" + shellCommand + ") >" + Quoted(dir / "out") + " 2>" + Quoted(dir / "err");
  const int status = std::system(redirected.c_str());
  return {status == 0, ReadText(dir / "out"), ReadText(dir / "err")};
}

// Single quotes keep the shell from splitting or expanding the path, which must not contain one
// itself.
std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

Bytes RunTool(const std::string& before, ByteView input, std::string_view inputExtension,
              const std::string& between, std::string_view outputExtension) {
  const TempDir dir;
  const auto from = FileIn(dir, "input", inputExtension);
  const auto to = FileIn(dir, "output", outputExtension);
  WriteBytes(from, input);
  const std::string command = before + " " + Quoted(from) + " " + between + " " + Quoted(to);
  const CommandResult result = RunCommand(command);
  // EXPECT records a failure without stopping the test, so the caller goes on with empty bytes.
  EXPECT_TRUE(result.Succeeded) << command;
  EXPECT_EQ(result.Errors, "") << command;
  return result.Succeeded ? ReadBytes(to) : Bytes{};
}

Bytes FfmpegEncode(const PcmFormat& format, ByteView pcm, const std::string& options,
                   std::string_view extension) {
  // The WAV header tells FFmpeg the format of the samples; `options` follow the input and so apply
  // to the output.
  return RunTool(Ffmpeg + "-i", MakeWav(WaveFormat::FromPcm(format), pcm), "wav", options,
                 extension);
}

Bytes FfmpegDecode(ByteView file, std::string_view extension, int bits,
                   const std::string& inputOptions) {
  // 8-bit PCM is unsigned, as in WAV; 24 bits give "s24le". The output has no header.
  const std::string sampleType = bits == 8 ? "u8" : "s" + std::to_string(bits) + "le";
  return RunTool(Ffmpeg + inputOptions + " -i", file, extension, "-f " + sampleType, "raw");
}

std::string Ffprobe(ByteView file, std::string_view extension, const std::string& entry) {
  const TempDir dir;
  const auto path = FileIn(dir, "input", extension);
  WriteBytes(path, file);
  // The nw and nk settings drop section wrappers and keys, leaving bare values, one per line.
  const CommandResult result = RunCommand("ffprobe -v error -of default=nw=1:nk=1 -show_entries " +
                                          entry + " " + Quoted(path));
  EXPECT_TRUE(result.Succeeded) << result.Errors;
  // Keeps the first line; without a newline, find gives npos and the whole text remains.
  return result.Output.substr(0, result.Output.find('\n'));
}

}  // namespace tonvert::test
