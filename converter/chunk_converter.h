#pragma once

#include <tonvert4/formats.h>

#include <exception>
#include <span>

#include "converter/audio_info_record.h"
#include "converter/compress.h"
#include "converter/decompress.h"
#include "converter/input_negotiation.h"

namespace tonvert {

// No memory for the copy of a format's name. Hosts are told this apart from no memory for a chunk.
struct TextCopyError : std::exception {};

// The converter without its COM surface: takes a chunk through both pipelines, and keeps the
// records of both sides.
//
// What cannot be done throws FormatError and leaves the statistics and the running input stream as
// they were. After std::bad_alloc the chunk is lost, but the converter can go on.
class ChunkConverter {
 public:
  // The audio of a result is valid until the next call.
  struct Chunk {
    WaveFormat Header;
    ByteView Audio;
  };

  // Shows the stored settings of `type` in the output record's description.
  void Describe(CodecType type);

  // As Describe; from now on CodecType::Current stands for `type`.
  void MakeCurrent(CodecType type);

  void SetFormatPcm(const PcmFormat& format);

  // Builds the encoder and restarts the decoder for it. After a refusal there is no encoder.
  void InitConverter(CodecType type);
  void RequireEncoder() const;

  Chunk ConvertChunk(const Chunk& input);

  // Writes the format that the decoder found into the host's copy of the last chunk's header.
  void RewriteInputHeader(std::span<uint8_t> header) const { m_Negotiation.Rewrite(header); }

  // Ends the stream, and returns all that was still held.
  Chunk FlushConverter();

  WaveFormat GetOutputWaveFormat() const;

  const AudioInfoRecord& OutputRecord() const { return m_OutputRecord; }
  const AudioInfoRecord& InputRecord() const { return m_InputRecord; }
  CCompress& Compress() { return m_Compress; }
  CDecompress& Decompress() { return m_Decompress; }

 private:
  void NegotiateInputFormat(const WaveFormat& header);
  void RestartDecoder();
  PcmFormat EncoderFormatFor(const PcmFormat& source);
  void RecordOutputFormat();
  void RecordInputFormat(const DecoderInfo& found);
  void CountInput(size_t bytes, ByteView pcm, const DecoderInfo& found);
  void CountOutput(const CCompress::Encoded& encoded);

  CodecType m_CurrentType = CodecType::Pcm;
  CCompress m_Compress;
  CDecompress m_Decompress{[this](const PcmFormat& source) { return EncoderFormatFor(source); }};
  InputNegotiation m_Negotiation;
  bool m_IsInputRecorded = false;

  WaveFormat m_OutputHeader = WaveFormat::FromPcm(CdFormat);
  int64_t m_EncodedFrames = 0;

  AudioInfoRecord m_OutputRecord;
  AudioInfoRecord m_InputRecord;
};

}  // namespace tonvert
