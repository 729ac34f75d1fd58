#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "chunk_header.h"

namespace tonvert::sample {

// An open file. Whatever goes wrong throws a Failure with the name that the user knows it by.
class File {
 public:
  File(const std::filesystem::path& path, const char* mode, std::filesystem::path shownName);

  void Read(std::span<uint8_t> bytes);
  void Write(ByteView bytes);
  void Seek(uint64_t offset);

  // Unlike the destructor, reports data that could not be written.
  void Close();

 private:
  struct Closer {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
  };

  void Check(bool succeeded) const;

  std::filesystem::path m_ShownName;
  std::vector<char> m_Buffer = std::vector<char>(64 * 1024);  // spares small chunks a system call
  std::unique_ptr<std::FILE, Closer> m_Stream;
};

// In lower case, with its dot.
std::string ExtensionOf(const std::filesystem::path& path);

}  // namespace tonvert::sample
