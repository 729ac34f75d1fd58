#pragma once

#include <tonvert4/formats.h>

#include <memory>

#include "core/decoder.h"
#include "core/wave_format.h"

namespace tonvert {

// Remembers the header that the running decoder was made for, and tells whether another chunk's
// header belongs to the same stream. Before the first chunk it stands for CD audio.
class InputNegotiation {
 public:
  // Whether the decoder that reports `running` can take a chunk with this header.
  bool Continues(const WaveFormat& header, const DecoderInfo& running) const;

  // Null if no decoder takes the header, or memory runs out.
  static std::unique_ptr<Decoder> TryDecoderFor(const WaveFormat& header);

  // A fresh decoder for the remembered header; null as above.
  std::unique_ptr<Decoder> TryDecoderAgain() const;

  void StartStream(const WaveFormat& header);
  WaveTag StreamTag() const { return m_StreamHeader.wFormatTag; }

  // Notes the header of a chunk that was converted. The next one may repeat it as it was sent, or
  // as Rewrite leaves it.
  void NoteChunk(const WaveFormat& header, const DecoderInfo& found);

  // Puts the channel count, sample rate and byte rate that the decoder found into that header.
  void Rewrite(std::span<uint8_t> header) const;

 private:
  bool Agrees(const WaveFormat& header, const PcmFormat& found) const;

  WaveFormat m_StreamHeader = WaveFormat::FromPcm(CdFormat);
  CodecType m_Type = CodecType::Pcm;
  WaveFormat m_LastSent = m_StreamHeader;
  WaveFormat m_LastRewritten = m_StreamHeader;
};

}  // namespace tonvert
