/*
 * Encodes 16-bit PCM to MP3 through a LAME stream and appends the result to the caller's buffer.
 * Encode and Flush both go through EncodeChunk, and each call into LAME gets the space that
 * OutputRoom works out. Flush ends the stream. WriteVbrHeader belongs after it, once the output is
 * in the file, because LAME's tag frame sums up the whole stream.
 */
#include "codecs/mpeg/mp3_encoder.h"

#include <algorithm>
#include <fstream>
#include <new>
#include <vector>

#include "codecs/mpeg/frame_header.h"
#include "core/id3.h"
#include "core/samples.h"

namespace tonvert::MP3_ENCODER {
namespace {

// 320 kbit/s at 32000 Hz gives 144 * 320000 / 32000 = 1440 bytes, and padding adds one.
constexpr int LargestFrameSize = 1441;

// Appends what `write` puts into `room` bytes. Given enough room, LAME fails only for memory.
template <class Write>
void AppendFromLame(GrowBuffer& output, int room, Write write) {
  const int size = write(output.Extend(room).data(), room);
  // Gives back the unused room. On an error that is all of it, so nothing stray stays in the
  // output when this throws.
  output.DropBack(room - std::max(size, 0));
  if (size < 0) throw std::bad_alloc();
}

std::vector<uint8_t> ReadAt(std::fstream& file, size_t offset, size_t size) {
  std::vector<uint8_t> bytes(size);
  file.seekg(static_cast<std::streamoff>(offset));
  file.read(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes));
  // Cut to what was really read, so that a file that ends early fails the length check in
  // IsBlankFrame.
  bytes.resize(static_cast<size_t>(file.gcount()));
  return bytes;
}

bool IsBlankFrame(ByteView bytes) {
  const auto header = CFrameHeader::Read(bytes);
  return header && header->GetFrameSize() == bytes.size() &&
         std::ranges::all_of(bytes.subspan(CFrameHeader::Size), std::logical_not());
}

}  // namespace

// The members are built in the order of their declaration, and the later two read m_Stream. The
// input format keeps the caller's sample rate, as LAME does the resampling, but takes LAME's
// channel count, which is 2 at most.
CMp3Encoder::CMp3Encoder(const Mp3EncoderParams& params)
    : m_Stream(InitStream(params)),
      m_Params(SettledParams(params, m_Stream)),
      m_Format(PcmFormat{params.SampleRate, lame_get_num_channels(m_Stream.get())}.Normalized()) {}

size_t CMp3Encoder::Encode(ByteView pcm, GrowBuffer& output) {
  return ForEachBlock(pcm, lame_get_framesize(m_Stream.get()) * m_Format.FrameBytes(),
                      [&](ByteView chunk) { EncodeChunk(chunk, output); });
}

AfterFlush CMp3Encoder::Flush(ByteView rest, GrowBuffer& output) {
  EncodeChunk(rest, output);
  AppendFromLame(output, OutputRoom(), [&](uint8_t* bytes, int room) {
    return lame_encode_flush(m_Stream.get(), bytes, room);
  });
  return AfterFlush::StreamFinished;
}

void CMp3Encoder::WriteVbrHeader(const std::filesystem::path& file) {
  std::array<uint8_t, LargestFrameSize> frame;
  const size_t size = lame_get_lametag_frame(m_Stream.get(), frame.data(), frame.size());
  // LAME returns 0 if there is no tag, and the size it needs, without writing, if the buffer is
  // too small.
  if (size == 0 || size > frame.size()) return;

  std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
  const size_t start = Id3TagSize(ReadAt(stream, 0, Id3HeaderSize)).value_or(0);
  if (!IsBlankFrame(ReadAt(stream, start, size))) return;
  stream.seekp(static_cast<std::streamoff>(start));
  stream.write(reinterpret_cast<const char*>(frame.data()), static_cast<std::streamsize>(size));
}

void CMp3Encoder::EncodeChunk(ByteView pcm, GrowBuffer& output) {
  // LAME does not write to the samples.
  const auto samples = const_cast<int16_t*>(AsSamples<int16_t>(pcm).data());
  const auto frames = static_cast<int>(pcm.size() / m_Format.FrameBytes());
  AppendFromLame(output, OutputRoom(), [&](uint8_t* bytes, int room) {
    // The interleaved call expects two channels, so mono goes in as the same samples for left and
    // right.
    return m_Format.Channels == 1
               ? lame_encode_buffer(m_Stream.get(), samples, samples, frames, bytes, room)
               : lame_encode_buffer_interleaved(m_Stream.get(), samples, frames, bytes, room);
  });
}

// For the frames that a chunk makes, which are several where LAME raises the sample rate, and for
// those that it may have held back.
int CMp3Encoder::OutputRoom() const {
  constexpr int HeldFrames = 8;
  // With equal rates this is 1 + 1 + 8 = 10 frames, or 14410 bytes. The 1 makes up for the
  // division rounding down.
  return (m_Params.SampleRate / m_Format.SampleRate + 1 + HeldFrames) * LargestFrameSize;
}

}  // namespace tonvert::MP3_ENCODER
