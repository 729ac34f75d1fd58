/*
 * Finds where the audio of an input file begins and ends and which chunk header describes it, then
 * deals it out in pieces. The constructor picks a parser by extension: OpenWav and OpenAmr set the
 * header and the bounds, while other streams get a header made from their tag and count as audio
 * from the first byte to the last. A caller then alternates NextSize and Read until NextSize gives
 * 0. ReadAt moves the file but not m_Position, so a seek must follow it before the next Read.
 */
#include "input_file.h"

#include <algorithm>
#include <limits>

#include "failure.h"

namespace tonvert::sample {
namespace {

namespace fs = std::filesystem;

struct BareStream {
  std::string_view Extension;
  WaveTag Tag;
};

// WaveTag::Mpeg takes any layer, and files are not always named after theirs.
constexpr BareStream BareStreams[] = {
    {".mp3", WaveTag::Mpeg},     {".mp2", WaveTag::Mpeg},  {".aac", WaveTag::RawAac},
    {".ac3", WaveTag::Ac3},      {".flac", WaveTag::Flac}, {".ogg", WaveTag::OggVorbis},
    {".mpc", WaveTag::Musepack}, {".dts", WaveTag::Dts},   {".mlp", WaveTag::Mlp},
};

constexpr uint32_t UnknownDataSize = 0xFFFFFFFF;

constexpr size_t StreamedImaHeaderSize = 8;
constexpr size_t StreamedImaCountOffset = 4;
constexpr size_t BitPackedImaHeaderSizePerChannel = 3;

uint64_t SizeOfRegularFile(const fs::path& path) {
  std::error_code error;
  const bool isRegular = fs::is_regular_file(path, error);
  if (!isRegular) throw Failure(path, error ? error.message() : "not a regular file");
  return fs::file_size(path);
}

}  // namespace

InputFile::InputFile(const fs::path& path)
    : m_Path(path), m_FileSize(SizeOfRegularFile(path)), m_File(path, "rb", path) {
  const std::string extension = ExtensionOf(path);
  const auto bare = std::ranges::find(BareStreams, extension, &BareStream::Extension);
  if (extension == ".wav") {
    OpenWav();
  } else if (extension == ".amr") {
    OpenAmr();
  } else if (bare != std::end(BareStreams)) {
    m_Header = MakeHeader(bare->Tag);
  } else {
    throw Failure(path, "unknown kind of input file (see --help)");
  }
  // Parsing may have left the file position anywhere, and m_Position is still 0.
  Rewind();
}

size_t InputFile::NextSize(size_t wanted) {
  const uint64_t left = m_AudioEnd - m_Position;
  uint64_t size = wanted;
  if (TagOf(m_Header) == WaveTag::ImaStreamed) {
    const uint64_t samples =
        Load<uint32_t>(ReadAt(m_Position, StreamedImaHeaderSize), StreamedImaCountOffset);
    m_File.Seek(m_Position);
    // Two samples share a byte: a count of 505 gives 8 + 253 = 261 bytes.
    size = StreamedImaHeaderSize + (samples + 1) / 2;
  } else if (TagOf(m_Header) == WaveTag::ImaBitPacked) {
    // Without a block size that could be a packet's, all of the audio is one packet.
    const auto format = Load<WAVEFORMATEX>(m_Header);
    // With 2 channels, a block of 6 bytes or less would have room for nothing but packet headers.
    const bool hasBlocks = format.nBlockAlign > BitPackedImaHeaderSizePerChannel * format.nChannels;
    size = hasBlocks ? format.nBlockAlign : left;
  }
  return static_cast<size_t>(std::min<uint64_t>({size, left, MaxChunkSize}));
}

// The size must come from NextSize, which is what stops at m_AudioEnd.
void InputFile::Read(std::span<uint8_t> audio) {
  m_File.Read(audio);
  m_Position += audio.size();
}

void InputFile::Rewind() {
  m_Position = m_AudioBegin;
  m_File.Seek(m_Position);
}

int InputFile::PercentRead() const {
  // Counts from the start of the file, not of the audio. The 1 spares an empty file a division by
  // zero.
  return static_cast<int>(100 * m_Position / std::max<uint64_t>(m_AudioEnd, 1));
}

void InputFile::OpenWav() {
  const Bytes start = ReadAt(0, sizeof(RiffChunk) + sizeof WaveId);
  if (Load<FourCc>(start) != RiffId || Load<FourCc>(start, sizeof(RiffChunk)) != WaveId) {
    throw Failure(m_Path, "not a WAV file");
  }

  bool hasData = false;
  // Either chunk may come first, and the search ends once both are found.
  for (uint64_t offset = start.size(); m_Header.empty() || !hasData;) {
    const uint64_t body = offset + sizeof(RiffChunk);
    if (body > m_FileSize) {
      throw Failure(m_Path, m_Header.empty() ? "damaged WAV file: it has no format chunk"
                                             : "damaged WAV file: it has no data chunk");
    }
    const auto chunk = Load<RiffChunk>(ReadAt(offset, sizeof(RiffChunk)));
    if (chunk.Id == FormatId) {
      ReadFormatChunk(body, chunk.Size);
    } else if (chunk.Id == DataId) {
      // A program that writes to a pipe cannot go back to fill in the size.
      const bool unknown = chunk.Size == UnknownDataSize || (chunk.Size == 0 && !IsChunkAt(body));
      // A size of 0 with a believable chunk behind it means a data chunk that is really empty, so
      // its end stays at body.
      m_AudioBegin = body;
      m_AudioEnd = unknown ? m_FileSize : std::min(body + chunk.Size, m_FileSize);
      hasData = true;
    }
    // Chunks are padded to an even length, so a body of 5 bytes takes up 6. The sum has 64 bits: a
    // size near 4 GB leads past the end of a smaller file and does not wrap.
    offset = body + chunk.Size + chunk.Size % 2;
  }
}

void InputFile::OpenAmr() {
  // Narrow band is also the fallback, hence the second test of the magic.
  const AmrBand& band = StartsWith(WideBand.Magic) ? WideBand : NarrowBand;
  if (!StartsWith(band.Magic)) throw Failure(m_Path, "not an AMR file");
  m_Header = MakeHeader(WaveTag::Amr, band.Rate, 1);
  m_AudioBegin = band.Magic.size();
}

void InputFile::ReadFormatChunk(uint64_t offset, uint64_t size) {
  // The most that a 16-bit cbSize can announce, so the cast to WORD below loses nothing.
  constexpr uint64_t LargestHeader = sizeof(WAVEFORMATEX) + std::numeric_limits<WORD>::max();
  m_Header = ReadAt(offset, std::min(size, LargestHeader));
  if (m_Header.size() < ShortFormatSize) {
    throw Failure(m_Path, "damaged WAV file: its format chunk is too short");
  }

  // cbSize may be missing, or promise more than the chunk holds.
  m_Header.resize(std::max(m_Header.size(), sizeof(WAVEFORMATEX)));
  m_Header.resize(std::min(m_Header.size(), HeaderSize(m_Header)));
  auto format = Load<WAVEFORMATEX>(m_Header);
  // Now cbSize tells what is really there: a header of 28 bytes gets 28 - 18 = 10.
  format.cbSize = static_cast<WORD>(m_Header.size() - sizeof format);
  std::ranges::copy(BytesOf(format), m_Header.begin());
}

// Four printable characters and a body that fits into the file are taken for a chunk.
bool InputFile::IsChunkAt(uint64_t offset) {
  const auto chunk = Load<RiffChunk>(ReadAt(offset, sizeof(RiffChunk)));
  return std::ranges::all_of(chunk.Id, [](char c) { return c >= ' ' && c <= '~'; }) &&
         offset + sizeof chunk + chunk.Size <= m_FileSize;
}

bool InputFile::StartsWith(std::string_view magic) {
  return std::ranges::equal(ReadAt(0, magic.size()), magic);
}

// Gives less than `size` at the end of the file.
Bytes InputFile::ReadAt(uint64_t offset, uint64_t size) {
  // The offset must not lie beyond the end of the file, where the unsigned difference would wrap.
  Bytes bytes(static_cast<size_t>(std::min(size, m_FileSize - offset)));
  m_File.Seek(offset);
  m_File.Read(bytes);
  return bytes;
}

}  // namespace tonvert::sample
