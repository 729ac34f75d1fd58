#include "musepack/decoder/mpc_decoder.h"

#include <utility>

#include "core/cpu.h"
#include "musepack/decoder/dequantise.h"

namespace tonvert::MPC_DECODER {

using namespace MPC;

namespace {

constexpr int32_t ProfileBitrate = 128;  // kbit/s

}  // namespace

size_t CMpcDecoder::Decode(ByteView input, DecodedPcm& pcm) {
  return DecodeStreams({.Bytes = input}, pcm);
}

void CMpcDecoder::DecodeLast(ByteView rest, DecodedPcm& pcm) {
  DecodeStreams({.Bytes = rest, .IsLast = true}, pcm);
  if (m_Stream) EndStream(pcm);
}

size_t CMpcDecoder::DecodeStreams(StreamInput input, DecodedPcm& pcm) {
  const size_t size = input.Bytes.size();
  for (;;) {
    if (!m_Stream) input.Bytes = input.Bytes.subspan(StartStream(input.Bytes));
    if (!m_Stream) break;
    FrameFinder& frames = m_Stream->Frames;
    const FrameFinder::Found found = frames.Next(input);
    input.Bytes = input.Bytes.subspan(frames.Release());
    if (found == FrameFinder::Found::EndOfInput) break;
    if (found == FrameFinder::Found::EndOfStream) {
      EndStream(pcm);
    } else {
      Dequantise(frames.Setup(), frames.Frame(), m_Stream->Subbands);
      AppendFrame(pcm);
    }
  }
  return size - input.Bytes.size();
}

// Starts a stream at the first whole header, if there is one. Returns the bytes that lie before
// it, or before the end where one may still begin.
size_t CMpcDecoder::StartStream(ByteView input) {
  constexpr size_t HeaderBytes = BitReader::BytesFor(MpcStreamHeader::Bits);
  size_t offset = 0;
  for (; input.size() - offset >= HeaderBytes; ++offset) {
    if (!StartsWithSignature(input.subspan(offset))) continue;
    BitReader bits(input.subspan(offset));
    const MpcStreamHeader header = ReadStreamHeader(bits);
    m_Stream.emplace(SetupStream(header, m_NominalBitrate));
    // A profile is taken for the usual bit rate, which then settles the streams that follow.
    if (m_NominalBitrate == 0 && header.Profile != 0) m_NominalBitrate = ProfileBitrate;
    m_Format.SampleRate = header.SampleRate();
    break;
  }
  return offset;
}

void CMpcDecoder::EndStream(DecodedPcm& pcm) {
  // The frames of a gapless stream carry all of its audio through the filter themselves.
  const FrameFinder& frames = m_Stream->Frames;
  if (frames.FoundAnyFrame() && !frames.Setup().Header.TrueGapless) {
    m_Stream->Subbands = {};
    AppendFrame(pcm);
  }
  m_Stream.reset();
}

void CMpcDecoder::AppendFrame(DecodedPcm& pcm) {
  Stream& stream = *m_Stream;
  FramePcm frame;
  if (HasAvx2()) {
    stream.Filter.SynthesizeAccelerated(stream.Subbands, frame);
  } else {
    stream.Filter.Synthesize(stream.Subbands, frame);
  }
  const size_t skipped = std::exchange(stream.SkipSamples, 0) * ChannelCount;
  pcm.BufferFor(m_Format).Append(AsBytes(std::span(frame).subspan(skipped)));
}

}  // namespace tonvert::MPC_DECODER
