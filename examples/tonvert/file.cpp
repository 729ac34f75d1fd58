/*
 * A C stream with its own buffer, whose failures become a Failure under the shown name.
 */
#include "file.h"

#include <cctype>
#include <cerrno>
#include <utility>

#include "failure.h"

namespace tonvert::sample {

File::File(const std::filesystem::path& path, const char* mode, std::filesystem::path shownName)
    : m_ShownName(std::move(shownName)), m_Stream(std::fopen(path.string().c_str(), mode)) {
  Check(m_Stream != nullptr);
  // setvbuf has to come before any other operation on the stream.
  std::setvbuf(m_Stream.get(), m_Buffer.data(), _IOFBF, m_Buffer.size());
}

void File::Read(std::span<uint8_t> bytes) {
  // With the whole span as one item, fread returns 1 only if every byte arrived. An empty span
  // would return 0, so it is passed over.
  if (bytes.empty() || std::fread(bytes.data(), bytes.size(), 1, m_Stream.get()) == 1) return;
  Check(!std::ferror(m_Stream.get()));
  throw Failure(m_ShownName, "the file shrank while it was read");
}

void File::Write(ByteView bytes) {
  Check(bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, m_Stream.get()) == 1);
}

void File::Seek(uint64_t offset) {
  Check(fseeko(m_Stream.get(), static_cast<off_t>(offset), SEEK_SET) == 0);
}

// Closing writes out what is still buffered, so a write error may first show here. release() keeps
// the stream from being closed twice.
void File::Close() { Check(std::fclose(m_Stream.release()) == 0); }

void File::Check(bool succeeded) const {
  if (!succeeded) throw Failure(m_ShownName, std::strerror(errno));
}

std::string ExtensionOf(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  // tolower is undefined for negative values, which a plain char can hold.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

}  // namespace tonvert::sample
