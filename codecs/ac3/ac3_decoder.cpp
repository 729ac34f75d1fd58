#include "codecs/ac3/ac3_decoder.h"

#include "codecs/ac3/ac3_frame.h"
#include "core/samples.h"

namespace tonvert::AC3_DECODER2 {

DecoderInfo CAc3Decoder2::Info() const {
  return {.Name = "AC3",
          .Format = m_Decoder.Format(),
          .Bitrate = static_cast<double>(m_Decoder.Bitrate()),
          .ErrorFrames = Sample<32>::Saturate(m_SkippedBytes)};
}

size_t CAc3Decoder2::Step(ByteView input, bool isLast, DecodedPcm& pcm) {
  if (input.size() < Ac3FrameHeader::Size) return NeedMoreInput;
  const std::optional<Ac3FrameHeader> header = Ac3FrameHeader::Parse(input);
  if (!header) return SkipByte();
  if (input.size() < header->FrameSize) return isLast ? SkipByte() : NeedMoreInput;

  // A damaged frame in its place is concealed, which keeps the timing. In junk only the CRC tells a
  // frame from bytes that look like one.
  const ByteView frame = input.first(header->FrameSize);
  if (!m_InSync && !HasValidAc3Crc(frame)) return SkipByte();
  if (header->IsMainProgram && !m_Decoder.Decode(frame, pcm)) return SkipByte();
  m_InSync = true;
  return frame.size();
}

size_t CAc3Decoder2::SkipByte() {
  m_InSync = false;
  ++m_SkippedBytes;
  return 1;
}

}  // namespace tonvert::AC3_DECODER2
