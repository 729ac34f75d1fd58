#pragma once

#include <concepts>
#include <optional>

#include "codecs/avcodec/av_codec.h"
#include "core/bytes.h"
#include "core/pcm_format.h"

namespace tonvert {

// The kinds of samples that libavcodec's encoders take, one plane for each channel.
enum class AvSampleType { Int16, Int32, Float };

// One of libavcodec's encoders: interleaved 16-bit PCM in WAVE order in, packets out. Each packet
// goes to a `sink` as a view that lasts for that call.
class AvEncoder : private AvCodec {
 public:
  // `codec` is libavcodec's name for the encoder. Throws FormatError when the library is missing,
  // or refuses the format or an option.
  AvEncoder(const char* codec, AvSampleType sampleType, const PcmFormat& format,
            std::span<const AvOption> options = {});

  const PcmFormat& Format() const { return m_Format; }

  // The sample frames in one packet.
  size_t FrameLength() const;

  // Encodes every whole frame at the front of `pcm`, and returns the bytes consumed.
  template <std::invocable<ByteView> Sink>
  size_t Encode(ByteView pcm, Sink sink) {
    return ForEachBlock(pcm, FrameLength() * m_Format.FrameBytes(), [&](ByteView frame) {
      SendFrame(frame);
      ReceivePackets(sink);
    });
  }

  // Encodes `rest` as a short last frame, and gives up the packets still held. No PCM may follow.
  template <std::invocable<ByteView> Sink>
  void Finish(ByteView rest, Sink sink) {
    if (!rest.empty()) SendFrame(rest);
    ReceivePackets(sink);
    SendEnd();
    ReceivePackets(sink);
  }

 private:
  void SendFrame(ByteView pcm);
  void SendEnd();
  std::optional<ByteView> ReceivePacket();

  template <class Sink>
  void ReceivePackets(Sink& sink) {
    while (const std::optional<ByteView> packet = ReceivePacket()) sink(*packet);
  }

  PcmFormat m_Format;
};

}  // namespace tonvert
