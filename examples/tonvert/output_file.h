#pragma once

#include <filesystem>
#include <optional>

#include "file.h"

namespace tonvert::sample {

// The file that output chunks go to. It grows under a temporary name, so that until Publish an
// older file of its name stays as it is, and a failure leaves nothing behind.
class OutputFile {
 public:
  explicit OutputFile(const std::filesystem::path& path);
  ~OutputFile();

  // Takes a whole chunk, with its header.
  void Write(ByteView chunk);

  // Completes and closes the file, which is then at TemporaryPath.
  void Finish();
  const std::filesystem::path& TemporaryPath() const { return m_TemporaryPath; }

  // Gives the finished file its name.
  void Publish();

  // The duration written, for a format in which it follows from the size.
  std::optional<double> Seconds() const;

 private:
  std::optional<uint64_t> Frames() const;
  Bytes Preamble() const;
  Bytes WavPreamble() const;

  std::filesystem::path m_ShownName;
  std::filesystem::path m_Path;
  std::filesystem::path m_TemporaryPath;
  bool m_IsWav;
  std::optional<File> m_File;
  Bytes m_Header;
  uint64_t m_AudioSize = 0;
};

}  // namespace tonvert::sample
