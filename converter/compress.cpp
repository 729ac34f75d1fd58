/*
 * Builds an encoder from the stored settings, feeds it whole frames of PCM and holds back the
 * rest. Init copies the settings, and each later stream starts from that copy, whether the one
 * before was finished by Flush or broken off by an exception. WithOpenStream does this restart for
 * both Convert and Flush, so the pipeline stays ready after a failure.
 */
#include "converter/compress.h"

#include "converter/adapters.h"
#include "core/format_error.h"

namespace tonvert {

bool CCompress::Init(CodecType type) {
  // Must precede the change of m_ActiveType, by which Close decides whether to keep the old
  // encoder for its MP3 tag.
  Close();
  m_ActiveType = type == CodecType::Acm ? m_Settings.TypeFromWaveFormat() : type;
  if (m_ActiveType == CodecType::Mp3) m_LastMp3Encoder.reset();
  try {
    m_Requested = m_Settings;
    StartStream();
    m_Ready = true;
  } catch (const std::exception&) {
    Close();
  }
  return m_Ready;
}

void CCompress::Close() {
  m_Ready = false;
  m_SourceMask.reset();
  // The host names the finished MP3 file for its tag when it has closed it, which may be later.
  if (m_ActiveType == CodecType::Mp3 && m_Encoder) m_LastMp3Encoder = std::move(m_Encoder);
  m_Encoder.reset();
  m_Stream = Stream::Finished;
  m_Leftover.Clear();
}

void CCompress::StartStream() {
  m_Encoder.reset();
  // The encoder is made from a copy, so m_Requested stays as it was for the next stream.
  EncoderSettings coded = m_Requested;
  m_Encoder = MakeEncoder(m_ActiveType, coded);
  SettleInputFormat();
  m_Coded = std::move(coded);
  m_Stream = Stream::Open;
}

void CCompress::SettleInputFormat() {
  if (m_SourceMask) m_Encoder->OfferChannelMask(*m_SourceMask);
  m_InputFormat = Validated(m_Encoder->InputFormat()).Normalized();
}

const PcmFormat& CCompress::InputFormatFor(const PcmFormat& source) {
  // Later sources with other speakers get the format that the first one settled.
  if (!m_SourceMask) {
    m_SourceMask = source.Normalized().ChannelMask;
    if (m_Stream == Stream::Finished) StartStream();
    SettleInputFormat();
  }
  return m_InputFormat;
}

template <class Work>
auto CCompress::WithOpenStream(Work work) {
  try {
    if (m_Stream == Stream::Finished) StartStream();
    m_Stream = Stream::Open;
    return work();
  } catch (...) {
    m_Encoder.reset();
    m_Stream = Stream::Finished;
    m_Leftover.Clear();
    throw;
  }
}

size_t CCompress::Encode(ByteView pcm) {
  m_Output.Clear();
  return m_Leftover.Feed(
      pcm, [&](ByteView all) { return all.empty() ? 0 : m_Encoder->Encode(all, m_Output); });
}

CCompress::Encoded CCompress::Convert(ByteView pcm) {
  const size_t frameBytes = m_InputFormat.FrameBytes();
  if (m_Leftover.View().empty()) {
    if (pcm.empty()) return {};
    // PCM is copied into the returned chunk anyway; a copy on the way would double the cost.
    if (m_ActiveType == CodecType::Pcm) return {pcm, pcm.size() / frameBytes};
  }
  const size_t consumed = WithOpenStream([&] { return Encode(pcm); });
  return {m_Output.View(), consumed / frameBytes};
}

ByteView CCompress::Flush() {
  if (m_Stream != Stream::Open && m_Leftover.View().empty()) return {};
  return WithOpenStream([&] {
    m_Leftover.PadToMultipleOf(m_Encoder->FrameLength(), m_InputFormat);
    // Encodes the whole frames now held; any rest goes to the encoder's Flush.
    Encode({});
    const AfterFlush after = m_Encoder->Flush(m_Leftover.View(), m_Output);
    m_Leftover.Clear();
    m_Stream = after == AfterFlush::StreamFinished ? Stream::Finished : Stream::Flushed;
    return m_Output.View();
  });
}

void CCompress::WriteVbrHeader(const std::filesystem::path& file) {
  Encoder* const mp3 = m_ActiveType == CodecType::Mp3 ? m_Encoder.get() : m_LastMp3Encoder.get();
  if (mp3) mp3->WriteVbrHeader(file);
}

}  // namespace tonvert
