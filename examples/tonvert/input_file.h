#pragma once

#include <filesystem>
#include <string_view>

#include "containers.h"
#include "file.h"

namespace tonvert::sample {

// The audio of a WAV file or a bare stream, and the chunk header that announces it. A file that was
// cut short gives the audio that it has.
class InputFile {
 public:
  // Throws a Failure for a file that is not of the kind that its extension names.
  explicit InputFile(const std::filesystem::path& path);

  const std::filesystem::path& Path() const { return m_Path; }
  ByteView Header() const { return m_Header; }

  // How much to read next: `wanted`, unless less is left or a chunk of this format must be exactly
  // one packet. 0 at the end.
  size_t NextSize(size_t wanted);
  void Read(std::span<uint8_t> audio);
  void Rewind();

  int PercentRead() const;

 private:
  void OpenWav();
  void OpenAmr();
  void ReadFormatChunk(uint64_t offset, uint64_t size);
  bool IsChunkAt(uint64_t offset);
  bool StartsWith(std::string_view magic);
  Bytes ReadAt(uint64_t offset, uint64_t size);

  std::filesystem::path m_Path;
  uint64_t m_FileSize;
  File m_File;
  Bytes m_Header;
  uint64_t m_AudioBegin = 0;
  uint64_t m_AudioEnd = m_FileSize;
  uint64_t m_Position = 0;
};

}  // namespace tonvert::sample
