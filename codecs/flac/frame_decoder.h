#pragma once

#include <FLAC/stream_decoder.h>

#include "core/c_handle.h"
#include "core/decoded_pcm.h"

namespace tonvert::FLAC {

// libFLAC as a decoder of single frames in memory. A frame does not state its size, so the only way
// to learn whether it is whole is to try.
class FrameDecoder {
 public:
  // "fLaC" and the STREAMINFO block.
  static constexpr size_t StreamHeaderSize = 42;

  enum class Outcome { Decoded, Incomplete, Damaged };

  struct Attempt {
    Outcome Result;
    size_t Size;  // of a decoded frame; otherwise, roughly how far the library read
  };

  FrameDecoder();
  FrameDecoder(const FrameDecoder&) = delete;
  FrameDecoder& operator=(const FrameDecoder&) = delete;

  // For the frames that leave their sample rate or depth to the stream's header.
  void StartStream(std::span<const uint8_t, StreamHeaderSize> header);

  // Tries the frame at the very front of `input`. Odd depths are widened to the next whole byte.
  Attempt Decode(ByteView input, DecodedPcm& pcm);

  // Of the last frame decoded; not valid before the first.
  const PcmFormat& Format() const { return m_Format; }

 private:
  // What the library's callbacks work on during one call.
  struct Call {
    ByteView Input{};
    DecodedPcm* Pcm = nullptr;
    size_t Position = 0;
    size_t LastPieceStart = 0;
    Outcome Result = Outcome::Incomplete;
    bool IsOutOfMemory = false;
  };

  FLAC__StreamDecoderReadStatus Read(uint8_t* buffer, size_t& size);
  FLAC__StreamDecoderWriteStatus Write(const FLAC__FrameHeader& header,
                                       const int32_t* const* channels);
  void ThrowIfOutOfMemory() const;

  CHandle<FLAC__StreamDecoder, FLAC__stream_decoder_delete> m_Library;
  Call m_Call;
  PcmFormat m_Format;
};

}  // namespace tonvert::FLAC
