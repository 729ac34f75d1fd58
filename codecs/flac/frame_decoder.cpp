/*
 * Decodes one FLAC frame from memory at a time, by driving libFLAC through callbacks. Each call
 * sets up m_Call afresh, lets the library process a single item, and reads the outcome that the
 * callbacks left there. Read hands out the input, Write stores the PCM, and the error callback
 * marks damage. Running out of memory is noted inside the callbacks and thrown only once the
 * library has returned.
 */
#include "codecs/flac/frame_decoder.h"

#include <algorithm>
#include <new>

#include "codecs/flac/flac_format.h"
#include "core/samples.h"

namespace tonvert::FLAC {
namespace {

// The library gets its input in growing pieces, so that a false start costs little.
constexpr size_t SmallestPiece = 32;
constexpr size_t LargestPiece = 4096;

// Fills one channel after another, each starting a sample further into the frame. The shift aligns
// odd depths to the top: 12-bit samples in 16 bits move up by 4, so 100 becomes 1600.
template <class SampleType>
void Interleave(std::span<const int32_t* const> channels, size_t frames, int shift, uint8_t* pcm) {
  const size_t stride = channels.size() * SampleType::Bytes;
  for (const int32_t* samples : channels) {
    for (size_t i = 0; i < frames; ++i) SampleType::Store(pcm + i * stride, samples[i] << shift);
    pcm += SampleType::Bytes;
  }
}

FrameDecoder& Self(void* self) { return *static_cast<FrameDecoder*>(self); }

}  // namespace

FrameDecoder::FrameDecoder() : m_Library(Allocated(FLAC__stream_decoder_new())) {
  const auto read = [](auto, uint8_t* buffer, size_t* size, void* self) {
    return Self(self).Read(buffer, *size);
  };
  // Without a tell callback the library cannot state its decode position, which Decode needs for
  // the frame's size.
  const auto tell = [](auto, FLAC__uint64* position, void* self) {
    *position = Self(self).m_Call.Position;
    return FLAC__STREAM_DECODER_TELL_STATUS_OK;
  };
  const auto write = [](auto, const FLAC__Frame* frame, const int32_t* const* channels,
                        void* self) { return Self(self).Write(frame->header, channels); };
  const auto error = [](auto, auto, void* self) { Self(self).m_Call.Result = Outcome::Damaged; };
  const auto status = FLAC__stream_decoder_init_stream(
      m_Library.get(), read, nullptr, tell, nullptr, nullptr, write, nullptr, error, this);
  if (status != FLAC__STREAM_DECODER_INIT_STATUS_OK) throw std::bad_alloc();
}

// The single step reads the marker and STREAMINFO, so Write is not called and m_Call needs no Pcm.
void FrameDecoder::StartStream(std::span<const uint8_t, StreamHeaderSize> header) {
  m_Call = {.Input = header};
  FLAC__stream_decoder_reset(m_Library.get());
  FLAC__stream_decoder_process_single(m_Library.get());
  ThrowIfOutOfMemory();
}

FrameDecoder::Attempt FrameDecoder::Decode(ByteView input, DecodedPcm& pcm) {
  m_Call = {.Input = input, .Pcm = &pcm};
  // Drops the bytes buffered by the last attempt and leaves the aborted state, but keeps
  // STREAMINFO. Without it, old input would run into the new.
  FLAC__stream_decoder_flush(m_Library.get());
  FLAC__stream_decoder_process_single(m_Library.get());
  ThrowIfOutOfMemory();

  // The library may have read past the frame. For one of 100 bytes it gets pieces of 32, 32 and
  // 64, and the position is 128 less the 28 unread.
  FLAC__uint64 size = m_Call.LastPieceStart;
  if (m_Call.Result == Outcome::Decoded) {
    FLAC__stream_decoder_get_decode_position(m_Library.get(), &size);
  }
  return {m_Call.Result, static_cast<size_t>(size)};
}

// After an error the library would search on by itself. Both callbacks stop it.
FLAC__StreamDecoderReadStatus FrameDecoder::Read(uint8_t* buffer, size_t& size) {
  const ByteView rest = m_Call.Input.subspan(m_Call.Position);
  // When the input runs out, Result stays Incomplete, which tells Decode's caller that more bytes
  // may help.
  if (rest.empty() || m_Call.Result == Outcome::Damaged) {
    return FLAC__STREAM_DECODER_READ_STATUS_ABORT;
  }
  // The pieces grow with the position: 32, 32, 64, 128 and so on up to 4096, within the library's
  // own limit.
  size = std::min({size, rest.size(), std::clamp(m_Call.Position, SmallestPiece, LargestPiece)});
  std::copy_n(rest.data(), size, buffer);
  m_Call.LastPieceStart = m_Call.Position;
  m_Call.Position += size;
  return FLAC__STREAM_DECODER_READ_STATUS_CONTINUE;
}

FLAC__StreamDecoderWriteStatus FrameDecoder::Write(const FLAC__FrameHeader& header,
                                                   const int32_t* const* channels) {
  const auto bits = static_cast<int32_t>(header.bits_per_sample);
  const PcmFormat format =
      WithFlacLayout({static_cast<int32_t>(header.sample_rate),
                      static_cast<int32_t>(header.channels), (bits + 7) / 8 * 8});
  if (!format.IsValid()) m_Call.Result = Outcome::Damaged;
  // After a failed CRC the library can still deliver a silenced frame. It is turned away before
  // any PCM is appended.
  if (m_Call.Result == Outcome::Damaged) return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;

  try {
    const auto pcm = m_Call.Pcm->BufferFor(format).Extend(header.blocksize * format.FrameBytes());
    WithSampleType(format.BitsPerSample, [&]<class SampleType>(SampleType) {
      Interleave<SampleType>({channels, header.channels}, header.blocksize,
                             format.BitsPerSample - bits, pcm.data());
    });
  } catch (const std::bad_alloc&) {
    m_Call.IsOutOfMemory = true;
    return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
  }
  // Set only once the PCM is stored, so a failed attempt leaves the format of the last good frame.
  m_Format = format;
  m_Call.Result = Outcome::Decoded;
  return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

void FrameDecoder::ThrowIfOutOfMemory() const {
  const FLAC__StreamDecoderState state = FLAC__stream_decoder_get_state(m_Library.get());
  // Covers both a failure in Write and one in the library's own allocations.
  if (m_Call.IsOutOfMemory || state == FLAC__STREAM_DECODER_MEMORY_ALLOCATION_ERROR) {
    throw std::bad_alloc();
  }
}

}  // namespace tonvert::FLAC
