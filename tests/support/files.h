#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "core/wave_format.h"
#include "tests/support/signals.h"

namespace tonvert::test {

// A fresh folder that is removed with all that is in it.
class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  const std::filesystem::path& Path() const { return m_Path; }
  std::filesystem::path operator/(std::string_view name) const { return m_Path / name; }

 private:
  std::filesystem::path m_Path;
};

Bytes ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, ByteView bytes);

// Audio with its chunk header, as a WAV file holds them.
struct Wave {
  WaveFormat Format;
  Bytes Data;
};

Wave ParseWav(ByteView file);
Bytes MakeWav(const WaveFormat& format, ByteView data);

// An ID3v2 tag around `body`.
Bytes Id3Tag(ByteView body);

// One of the third-party sample streams, which are not part of the repository. A test that finds
// none reports itself as skipped.
std::optional<Bytes> ReadSample(std::string_view name);

}  // namespace tonvert::test
