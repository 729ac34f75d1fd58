/*
 * Gives tests short-lived folders, whole-file reads and writes, and WAV and ID3 data built or
 * taken apart in memory. AppendChunk lays out what MakeWav nests, and ParseWav walks the same
 * chunk layout back into a format and its audio.
 */
#include "tests/support/files.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

namespace tonvert::test {
namespace {

namespace fs = std::filesystem;

constexpr size_t RiffHeaderSize = 12;
constexpr size_t ChunkHeaderSize = 8;

// The size field leaves out the padding: a 3-byte body stores 3 but takes 12 bytes with its
// header. It is written in host byte order, so RIFF needs a little-endian host.
void AppendChunk(Bytes& file, std::string_view id, ByteView body) {
  const auto size = static_cast<uint32_t>(body.size());
  Append(file, AsBytes(std::span(id)));
  Append(file, AsBytes(std::span(&size, 1)));
  Append(file, body);
  if (size % 2 != 0) file.push_back(0);
}

}  // namespace

TempDir::TempDir() {
  // create_directory returns false for a folder that exists, so a name already taken leads to
  // another draw; other errors throw.
  do {
    m_Path = fs::temp_directory_path() / ("tonvert-" + std::to_string(std::random_device()()));
  } while (!fs::create_directory(m_Path));
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(m_Path, ignored);
}

Bytes ReadBytes(const fs::path& file) {
  Bytes bytes(static_cast<size_t>(fs::file_size(file)));
  std::ifstream(file, std::ios::binary).read(reinterpret_cast<char*>(bytes.data()), ssize(bytes));
  return bytes;
}

void WriteBytes(const fs::path& file, ByteView bytes) {
  // The temporary stream closes at the end of this statement, so another process can read the file
  // on return.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
}

Wave ParseWav(ByteView file) {
  if (!StartsWith(file, "RIFF")) throw std::runtime_error("not a WAV file");
  Wave wave;
  for (size_t at = RiffHeaderSize; at + ChunkHeaderSize <= file.size();) {
    const ByteView chunk = file.subspan(at);
    const size_t room = chunk.size() - ChunkHeaderSize;
    // A declared size beyond the end is cut to what is there: at offset 36 of a 50-byte file, at
    // most 6 bytes remain.
    Bytes body = ToBytes(
        chunk.subspan(ChunkHeaderSize, std::min<size_t>(LoadLe<uint32_t>(&chunk[4]), room)));
    // Must come before the resize below, which would change the step to the next chunk.
    at += ChunkHeaderSize + body.size() + body.size() % 2;
    if (StartsWith(chunk, "fmt ")) {
      body.resize(std::max(body.size(), WaveFormat::FixedSize));
      wave.Format = WaveFormat::Parse(body).value();
    } else if (StartsWith(chunk, "data")) {
      wave.Data = std::move(body);
    }
  }
  return wave;
}

Bytes MakeWav(const WaveFormat& format, ByteView data) {
  Bytes body = {'W', 'A', 'V', 'E'};
  AppendChunk(body, "fmt ", format.Bytes());
  AppendChunk(body, "data", data);
  Bytes file;
  AppendChunk(file, "RIFF", body);
  return file;
}

Bytes Id3Tag(ByteView body) {
  Bytes header = {'I', 'D', '3', 3, 0, 0};
  // Seven bits per byte, highest first: 300 becomes 0, 0, 2, 44. The size excludes this ten-byte
  // header and must stay below 2^28.
  for (const int shift : {21, 14, 7, 0}) header.push_back(body.size() >> shift & 0x7F);
  return Join({header, body});
}

std::optional<Bytes> ReadSample(std::string_view name) {
  const fs::path file = fs::path(TONVERT_SAMPLES_DIR) / name;
  if (!fs::exists(file)) return std::nullopt;
  return ReadBytes(file);
}

}  // namespace tonvert::test
