/*
 * Runs audio from the decode pipeline into the encode pipeline and keeps a record of each side. A
 * chunk first has its header negotiated, then is decoded to the PCM that the encoder takes,
 * counted, encoded and counted again. The pipelines are tied in both directions: the decoder side
 * asks EncoderFormatFor which PCM to make, and what an ending input stream still yields is held on
 * the encoder side. InitConverter has to succeed before ConvertChunk accepts anything.
 */
#include "converter/chunk_converter.h"

#include <utility>

#include "converter/format_string.h"
#include "converter/format_tags.h"
#include "converter/output_header.h"
#include "core/arithmetic.h"
#include "core/format_error.h"

namespace tonvert {
namespace {

// Integer division cuts the ratio to a whole number: 44100 Hz stereo at 16000 bytes/s gives 176400
// / 16000 = 11, not 11.025. Without a byte rate the result is the size of one 16-bit sample frame,
// so 4 for stereo.
double CompressRateOf(const WaveFormat& header) {
  if (header.wFormatTag == WaveTag::Pcm || header.wFormatTag == WaveTag::Extensible) return 1;
  if (header.nAvgBytesPerSec == 0) return header.nSamplesPerSec != 0 ? 2 * header.nChannels : 0;
  const uint64_t wholeRatio =
      uint64_t{header.nSamplesPerSec} * header.nChannels * 2 / header.nAvgBytesPerSec;
  return static_cast<double>(wholeRatio);
}

// The separate exception passes the std::bad_alloc handler of ReportingChunk, so the host gets a
// bare E_OUTOFMEMORY instead of a reported MemoryError.
std::string CopyText(std::string_view text) {
  try {
    return std::string(text);
  } catch (const std::bad_alloc&) {
    throw TextCopyError();
  }
}

}  // namespace

// Reads the stored settings, so the text can run ahead of the encoder in use until the next
// InitConverter.
void ChunkConverter::Describe(CodecType type) {
  m_OutputRecord.FormatString = BuildFormatString(type, m_Compress.Settings());
}

void ChunkConverter::MakeCurrent(CodecType type) {
  m_CurrentType = type;
  Describe(type);
}

void ChunkConverter::SetFormatPcm(const PcmFormat& format) {
  m_Compress.Settings().SetPcmFormat(format);
  m_OutputRecord.ChannelsMask = format.Normalized().ChannelMask;
  MakeCurrent(CodecType::Pcm);
}

void ChunkConverter::InitConverter(CodecType type) {
  // A refusal comes back as false here, which lets the header and the records be brought up to
  // date before anything is thrown.
  const bool ready = m_Compress.Init(type == CodecType::Current ? m_CurrentType : type);
  m_OutputHeader = BuildOutputHeader(m_Compress.ActiveType(), m_Compress.ActiveSettings());
  // A refused type keeps the old output statistics, though RecordOutputFormat below still replaces
  // the format fields.
  if (ready || type == CodecType::None) {
    m_OutputRecord = {};
    m_EncodedFrames = 0;
  }
  RequireFormat(type != CodecType::None);
  RecordOutputFormat();
  RestartDecoder();
  RequireEncoder();
  // Set last because RecordOutputFormat clears it; after a refusal the description therefore stays
  // empty.
  m_OutputRecord.FormatString =
      BuildFormatString(m_Compress.ActiveType(), m_Compress.ActiveSettings());
}

void ChunkConverter::RequireEncoder() const { RequireFormat(m_Compress.IsReady()); }

ChunkConverter::Chunk ChunkConverter::ConvertChunk(const Chunk& input) {
  RequireEncoder();
  NegotiateInputFormat(input.Header);

  // This view may lie in the decode pipeline's buffer, so it has to be encoded before that
  // pipeline is called again.
  const ByteView pcm = m_Decompress.Convert(input.Audio);
  const DecoderInfo found = m_Decompress.Info();
  m_Negotiation.NoteChunk(input.Header, found);
  CountInput(input.Audio.size(), pcm, found);

  const CCompress::Encoded encoded = m_Compress.Convert(pcm);
  CountOutput(encoded);
  // The header is made after CountOutput, so that an MP2 byte rate includes this chunk.
  return {GetOutputWaveFormat(), encoded.Bytes};
}

ChunkConverter::Chunk ChunkConverter::FlushConverter() {
  if (!m_Compress.IsReady()) return {GetOutputWaveFormat(), {}};
  // The decoder's last PCM must be held before the encoder is flushed, or the end of the audio
  // would be missing. Neither side's statistics count it.
  m_Compress.Hold(m_Decompress.ConvertLast());
  return {GetOutputWaveFormat(), m_Compress.Flush()};
}

WaveFormat ChunkConverter::GetOutputWaveFormat() const {
  // Until there is an encoder, the header follows the stored settings.
  if (!m_Compress.IsReady()) {
    return BuildOutputHeader(m_Compress.ActiveType(), m_Compress.ActiveSettings());
  }
  WaveFormat header = m_OutputHeader;
  if (m_Compress.ActiveType() == CodecType::Mp2) {
    // MP2 reports the measured rate: 48000 bytes over 2000 ms are 192000 bit/s, hence 24000
    // bytes/s. Before any output it is 0.
    header.nAvgBytesPerSec = static_cast<uint32_t>(m_OutputRecord.RunningBitrate() / 8);
  }
  return header;
}

void ChunkConverter::NegotiateInputFormat(const WaveFormat& header) {
  if (!m_Decompress.IsReady() || !m_Negotiation.Continues(header, m_Decompress.Info())) {
    // The new decoder comes first, so that a refused chunk costs the running stream nothing.
    std::unique_ptr<Decoder> decoder = InputNegotiation::TryDecoderFor(header);
    RequireFormat(decoder != nullptr);
    // The old stream's tail is encoded ahead of the new stream's first PCM. It has to be fetched
    // before Init, which drops the old decoder.
    m_Compress.Hold(m_Decompress.ConvertLast());
    m_Decompress.Init(std::move(decoder), header.wFormatTag, m_Compress.InputFormat());
    m_Negotiation.StartStream(header);
    m_IsInputRecorded = false;
  }
  if (m_IsInputRecorded) return;

  const DecoderInfo found = m_Decompress.Info();
  // Replacing the whole record also restarts the input statistics. If copying the name fails, the
  // flag is still false and the next chunk tries again.
  m_InputRecord = {.BlockAlign = header.nBlockAlign, .FormatString = CopyText(found.Name)};
  RecordInputFormat(found);
  // The host's tag replaces the one that RecordInputFormat took from the decoder.
  m_InputRecord.FormatTag = static_cast<int32_t>(header.wFormatTag);
  m_IsInputRecorded = true;
}

// Without a decoder the converter is still usable: the next chunk's header asks for one again.
void ChunkConverter::RestartDecoder() {
  m_Decompress.Reset();
  if (std::unique_ptr<Decoder> decoder = m_Negotiation.TryDecoderAgain()) {
    m_Decompress.Init(std::move(decoder), m_Negotiation.StreamTag(), m_Compress.InputFormat());
    RecordInputFormat(m_Decompress.Info());
  }
}

PcmFormat ChunkConverter::EncoderFormatFor(const PcmFormat& source) {
  // Copied first, because InputFormatFor may change the format that InputFormat refers to.
  const uint32_t expected = m_Compress.InputFormat().ChannelMask;
  const PcmFormat format = m_Compress.InputFormatFor(source);
  if (format.ChannelMask != expected) m_OutputRecord.ChannelsMask = format.ChannelMask;
  return format;
}

void ChunkConverter::RecordOutputFormat() {
  const WaveFormat& header = m_OutputHeader;
  const uint32_t wholeKilobits = header.nAvgBytesPerSec / BytesPerKilobit;
  m_OutputRecord.SampleRate = header.SampleRate();
  m_OutputRecord.Bitrate = wholeKilobits;
  m_OutputRecord.Channels = header.nChannels;
  m_OutputRecord.ChannelsMask =
      NormalizeChannelMask(header.nChannels, m_Compress.InputFormat().ChannelMask);
  m_OutputRecord.SampleSize = header.wBitsPerSample;
  m_OutputRecord.FormatTag = static_cast<int32_t>(header.wFormatTag);
  m_OutputRecord.BlockAlign = header.nBlockAlign;
  m_OutputRecord.CompressRate = CompressRateOf(header);
  m_OutputRecord.FormatString.clear();
}

void ChunkConverter::RecordInputFormat(const DecoderInfo& found) {
  m_InputRecord.SampleRate = found.Format.SampleRate;
  m_InputRecord.Bitrate = found.Bitrate;
  m_InputRecord.Channels = found.Format.Channels;
  m_InputRecord.ChannelsMask = found.Format.ChannelMask;
  m_InputRecord.SampleSize = found.Format.BitsPerSample;
  m_InputRecord.FormatTag = static_cast<int32_t>(found.Tag);
}

// The input is counted after the conversion, so its sample frames are at the encoder's rate.
void ChunkConverter::CountInput(size_t bytes, ByteView pcm, const DecoderInfo& found) {
  const PcmFormat& format = m_Compress.InputFormat();
  m_InputRecord.Size += static_cast<int64_t>(bytes);
  m_InputRecord.Samples += static_cast<int64_t>(pcm.size() / format.FrameBytes());
  // Taken from the running total, so the lost fractions do not add up: 1152 frames at 44100 Hz are
  // 26 ms.
  const int64_t wholeMilliseconds = m_InputRecord.Samples * 1000 / format.SampleRate;
  m_InputRecord.Duration = static_cast<double>(wholeMilliseconds);
  // A decoder that did not know its sample rate before the first data gets its format recorded
  // now.
  if (m_InputRecord.SampleRate == 0) RecordInputFormat(found);
  m_InputRecord.Bitrate = found.Bitrate;
}

void ChunkConverter::CountOutput(const CCompress::Encoded& encoded) {
  const int32_t pcmRate = m_Compress.InputFormat().SampleRate;
  const int32_t codedRate = m_OutputHeader.SampleRate();  // differs where the encoder resamples
  m_EncodedFrames += static_cast<int64_t>(encoded.Frames);
  // Frames are counted at the PCM rate and scaled from the total, so rounding does not build up.
  // With PCM at 48000 Hz coded at 24000 Hz, 96000 frames give 48000 samples and 2000 ms.
  m_OutputRecord.Samples =
      codedRate == pcmRate ? m_EncodedFrames : MulDivRounded(m_EncodedFrames, codedRate, pcmRate);
  m_OutputRecord.Duration = static_cast<double>(m_EncodedFrames) * 1000 / pcmRate;
  m_OutputRecord.Size += static_cast<int64_t>(encoded.Bytes.size());
}

}  // namespace tonvert
