/*
 * Hands 10-byte G.729 frames of 80 samples to bcg729, in either direction. Decoder and encoder
 * each have a channel context that carries over from frame to frame, so frames have to pass
 * through in stream order.
 */
#include "codecs/g72x/g729.h"

namespace tonvert {
namespace {

constexpr uint8_t FrameBytes = 10;
constexpr size_t FrameSamples = 80;
// G.729 analyses 5 ms beyond the frame it codes: 40 samples at 8000 Hz.
constexpr size_t LookAhead = 40;

}  // namespace

CG729::CG729(int32_t sampleRate)
    : BlockDecoder({.Name = "G.729", .Format = {sampleRate, 1}}, FrameBytes),
      BlockEncoder({sampleRate, 1}, FrameSamples, LookAhead),
      m_Decoder(Allocated(initBcg729DecoderChannel())),
      m_Encoder(Allocated(initBcg729EncoderChannel(/*enableVAD=*/false))) {}

void CG729::DecodeBlock(ByteView frame, DecodedPcm& pcm) {
  bcg729Decoder(m_Decoder.get(), frame.data(), FrameBytes, /*frameErasureFlag=*/false,
                /*SIDFrameFlag=*/false, /*rfc3389PayloadFlag=*/false,
                Extend(pcm, FrameSamples).data());
}

void CG729::EncodeBlock(std::span<const int16_t> samples, GrowBuffer& output) {
  uint8_t written = 0;  // always a whole frame, as silence is not detected
  bcg729Encoder(m_Encoder.get(), samples.data(), output.Extend(FrameBytes).data(), &written);
}

}  // namespace tonvert
