#include "converter/compress.h"

#include "converter/adapters.h"
#include "core/format_error.h"

namespace tonvert {

bool CCompress::Init(CodecType type) {
  Close();
  m_ActiveType = type == CodecType::Acm ? m_Settings.TypeFromWaveFormat() : type;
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
  m_Encoder.reset();
  m_Stream = Stream::Finished;
  m_Leftover.Clear();
}

void CCompress::StartStream() {
  m_Encoder.reset();
  EncoderSettings coded = m_Requested;
  m_Encoder = MakeEncoder(m_ActiveType, coded);
  m_InputFormat = Validated(m_Encoder->InputFormat()).Normalized();
  m_Coded = std::move(coded);
  m_Stream = Stream::Open;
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

size_t CCompress::Encode(ByteView pcm, GrowBuffer& output) {
  return m_Leftover.Feed(
      pcm, [&](ByteView all) { return all.empty() ? 0 : m_Encoder->Encode(all, output); });
}

size_t CCompress::Convert(ByteView pcm, GrowBuffer& output) {
  if (pcm.empty()) return 0;
  return WithOpenStream([&] { return Encode(pcm, output); }) / m_InputFormat.FrameBytes();
}

void CCompress::Flush(GrowBuffer& output) {
  if (m_Stream != Stream::Open && m_Leftover.View().empty()) return;
  WithOpenStream([&] {
    m_Leftover.PadToMultipleOf(m_Encoder->FrameLength(), m_InputFormat);
    Encode({}, output);
    const AfterFlush after = m_Encoder->Flush(m_Leftover.View(), output);
    m_Leftover.Clear();
    m_Stream = after == AfterFlush::StreamFinished ? Stream::Finished : Stream::Flushed;
  });
}

void CCompress::WriteVbrHeader(const std::filesystem::path& file) {
  if (m_Encoder) m_Encoder->WriteVbrHeader(file);
}

}  // namespace tonvert
