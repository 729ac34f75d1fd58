#pragma once

#include "codecs/avcodec/av_codec.h"
#include "core/bytes.h"
#include "core/decoded_pcm.h"
#include "core/pcm_format.h"

namespace tonvert {

// What a container would say of a stream. Formats that describe themselves need only the name.
struct AvDecoderParams {
  const char* Codec;  // libavcodec's name for the decoder, such as "wmav2"
  int32_t SampleRate = 0;
  int32_t Channels = 0;
  int32_t BlockAlign = 0;
  int64_t Bitrate = 0;  // bit/s
  ByteView ExtraData{};
  std::span<const AvOption> Options{};
};

// One of libavcodec's decoders: whole packets in, interleaved PCM in WAVE order out. Floating-point
// samples become 16-bit; integer samples keep their depth, widened to whole bytes.
class AvDecoder : private AvCodec {
 public:
  // Throws FormatError when the library is missing or refuses the parameters.
  explicit AvDecoder(const AvDecoderParams& params);

  // Appends what `packet` decodes to, which may be nothing yet. False when it was rejected.
  bool Decode(ByteView packet, DecodedPcm& pcm);

  // From now on the channels are these speakers, in their order; with 0, the library's again.
  void NameSpeakers(uint32_t mask) { m_NamedSpeakers = mask; }

  // Appends the PCM still held inside, and makes the decoder ready for another stream.
  void Drain(DecodedPcm& pcm);

  // The format of the latest PCM; before any, as much as the parameters have settled.
  const PcmFormat& Format() const { return m_Format; }

  // In bit/s; 0 where the stream does not say.
  int64_t Bitrate() const;

 private:
  bool Send(const AVPacket* packet, DecodedPcm& pcm);
  bool AppendFrame(DecodedPcm& pcm);

  PcmFormat m_Format;
  uint32_t m_NamedSpeakers = 0;
};

}  // namespace tonvert
