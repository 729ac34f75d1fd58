/*
 * Strips the headers off the converter's chunks and collects the audio in a temporary file, which
 * a rename then puts in place. The calls go in the order Write, Finish, Publish. The first Write
 * keeps its chunk's header in m_Header, from which the preamble and the duration are worked out. A
 * WAV file starts with a preamble for no audio at all, which Finish overwrites once m_AudioSize is
 * final.
 */
#include "output_file.h"

#include <algorithm>
#include <limits>
#include <random>

#include "containers.h"
#include "failure.h"

namespace tonvert::sample {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t MaxRiffValue = std::numeric_limits<uint32_t>::max();
constexpr uint64_t MaxWavAudioSize = MaxRiffValue - 1024;  // leaves room for any preamble

// Follows links: renaming would replace the link, and not the file that the user means.
fs::path ResolveOutput(const fs::path& path) {
  std::error_code error;
  if (!fs::exists(path, error)) return path;
  // Renaming over a device such as /dev/null would replace it.
  if (!fs::is_regular_file(path)) throw Failure(path, "not a regular file");
  return fs::canonical(path);
}

// The same directory normally means the same file system, which a rename cannot leave.
fs::path TemporaryPathBeside(const fs::path& path) {
  std::random_device random;
  const uint64_t number = std::uniform_int_distribution<uint64_t>()(random);
  return fs::path(path).replace_filename("tonvert-" + std::to_string(number) + ".part");
}

void AppendChunkHeader(Bytes& to, FourCc id, uint64_t size) {
  Append(to, BytesOf(RiffChunk{id, static_cast<uint32_t>(size)}));
}

void AppendChunk(Bytes& to, FourCc id, ByteView body) {
  AppendChunkHeader(to, id, body.size());
  Append(to, body);
  // The pad byte is not counted in the chunk's size.
  if (body.size() % 2 != 0) to.push_back(0);
}

}  // namespace

OutputFile::OutputFile(const fs::path& path)
    : m_ShownName(path),
      m_Path(ResolveOutput(path)),
      m_TemporaryPath(TemporaryPathBeside(m_Path)),
      m_IsWav(ExtensionOf(path) == ".wav"),
      m_File(std::in_place, m_TemporaryPath, "wb", path) {
  // Replacing a private file must not open it to others.
  std::error_code error;
  const fs::perms older = fs::status(m_Path, error).permissions();
  if (!error) fs::permissions(m_TemporaryPath, older | fs::perms::owner_write, error);
}

OutputFile::~OutputFile() {
  m_File.reset();  // Windows does not remove an open file
  std::error_code ignored;
  // After Publish nothing has this name any more, and the error is ignored.
  fs::remove(m_TemporaryPath, ignored);
}

void OutputFile::Write(ByteView chunk) {
  const ByteView audio = chunk.subspan(HeaderSize(chunk));
  if (m_Header.empty()) {
    // Must come before Preamble, which is built from it.
    Append(m_Header, chunk.first(HeaderSize(chunk)));
    m_File->Write(Preamble());
  }
  m_AudioSize += audio.size();
  // Keeps the data and RIFF sizes within their 32 bits.
  if (m_IsWav && m_AudioSize > MaxWavAudioSize) {
    throw Failure(m_ShownName, "a WAV file cannot hold more than 4 GB");
  }
  m_File->Write(audio);
}

void OutputFile::Finish() {
  if (m_IsWav) {
    m_File->Write(Bytes(m_AudioSize % 2));
    // The second preamble is as long as the first, since only its numbers depend on m_AudioSize,
    // so it covers no audio.
    m_File->Seek(0);
    m_File->Write(WavPreamble());
  }
  // Errors in the last writes surface here, before Publish replaces an older file.
  m_File->Close();
}

void OutputFile::Publish() {
  std::error_code error;
  fs::rename(m_TemporaryPath, m_Path, error);
  if (error) throw Failure(m_ShownName, error.message());
}

std::optional<double> OutputFile::Seconds() const {
  const auto frames = Frames();
  if (!frames) return std::nullopt;
  return static_cast<double>(*frames) / Load<WAVEFORMATEX>(m_Header).nSamplesPerSec;
}

std::optional<uint64_t> OutputFile::Frames() const {
  // An incomplete last block is dropped, and a block size of 0 counts as 1 to avoid a division by
  // zero.
  const uint64_t blocks = m_AudioSize / std::max<WORD>(Load<WAVEFORMATEX>(m_Header).nBlockAlign, 1);
  switch (TagOf(m_Header)) {
    // Report in main reads Seconds for PCM output without asking whether it has a value, so the
    // PCM tags need an answer here.
    case WaveTag::Pcm:
    case WaveTag::Extensible:
    case WaveTag::Alaw:
    case WaveTag::Ulaw:
      return blocks;
    case WaveTag::MsAdpcm:
    case WaveTag::ImaAdpcm:
    case WaveTag::Gsm:
      // Their extensions start with the samples of a block.
      return blocks * Load<WORD>(m_Header, sizeof(WAVEFORMATEX));
    default:
      return std::nullopt;
  }
}

// What comes before the audio.
Bytes OutputFile::Preamble() const {
  if (m_IsWav) return WavPreamble();
  if (TagOf(m_Header) != WaveTag::Amr) return {};
  const std::string_view magic = NearestAmrBand(Load<WAVEFORMATEX>(m_Header).nSamplesPerSec).Magic;
  return {magic.begin(), magic.end()};
}

Bytes OutputFile::WavPreamble() const {
  const bool isPlainPcm = TagOf(m_Header) == WaveTag::Pcm;
  Bytes chunks;
  Append(chunks, BytesOf(WaveId));
  AppendChunk(chunks, FormatId, {m_Header.data(), isPlainPcm ? ShortFormatSize : m_Header.size()});
  if (const auto frames = Frames(); frames && !isPlainPcm) {
    AppendChunk(chunks, FactId, BytesOf(static_cast<uint32_t>(std::min(*frames, MaxRiffValue))));
  }
  // Only the header: the audio itself reaches the file through Write.
  AppendChunkHeader(chunks, DataId, m_AudioSize);

  Bytes preamble;
  // The RIFF size covers all that follows it, pad byte included: 5 bytes of audio count as 6.
  AppendChunkHeader(preamble, RiffId, chunks.size() + m_AudioSize + m_AudioSize % 2);
  Append(preamble, chunks);
  return preamble;
}

}  // namespace tonvert::sample
