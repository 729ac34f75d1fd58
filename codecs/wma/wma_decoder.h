// Windows Media Audio, as packets of the header's block alignment.
#pragma once

#include <string_view>

#include "codecs/avcodec/av_decoder.h"
#include "core/decoder.h"
#include "core/wave_format.h"

namespace tonvert::WMA {

struct WmaCodecParams {
  int32_t SampleRate = 0;
  int32_t Channels = 0;
  int64_t Bitrate = 0;  // bit/s
  WaveTag Tag = WaveTag::Wma2;
  int32_t BlockAlign = 0;
  ByteView ExtraData{};

  // The record refers to the header's extension.
  static WmaCodecParams FromHeader(const WaveFormat& header);
};

// Decodes to 16-bit PCM. A packet that the library rejects is skipped.
class WmaPacketDecoder : public Decoder {
 public:
  size_t Decode(ByteView input, DecodedPcm& pcm) override;
  void DecodeLast(ByteView rest, DecodedPcm& pcm) override;
  DecoderInfo Info() const override;

 protected:
  WmaPacketDecoder(std::string_view name, const char* codec, const WmaCodecParams& params);

 private:
  std::string_view m_Name;
  size_t m_PacketSize;
  AvDecoder m_Decoder;
};

// Version 1 for its tag, and version 2 for any other.
class CWmaDecoder final : public WmaPacketDecoder {
 public:
  explicit CWmaDecoder(const WmaCodecParams& params)
      : WmaPacketDecoder("Window Audio", params.Tag == WaveTag::Wma1 ? "wmav1" : "wmav2", params) {}
};

class CWmaProDecoder final : public WmaPacketDecoder {
 public:
  explicit CWmaProDecoder(const WmaCodecParams& params)
      : WmaPacketDecoder("Window Audio Professional", "wmapro", params) {}
};

}  // namespace tonvert::WMA
