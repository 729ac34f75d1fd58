#include "codecs/qcelp/qcelp.h"

#include <algorithm>
#include <array>

namespace tonvert::QCELP_CODEC {
namespace {

constexpr double NominalBitrate = 13000;

constexpr uint8_t BlankRate = 0;
constexpr uint8_t ErasureRate = 14;
constexpr std::array<uint8_t, 16> PayloadBytes = {0, 3, 7, 16, 34, 7};  // by rate

constexpr uint8_t RateOf(uint8_t rateByte) { return rateByte & 0xF; }

}  // namespace

CQcelpCodec::CQcelpCodec(int32_t sampleRate)
    : BlockDecoder(
          {.Name = "QCELP 13K PureVoice", .Format = {sampleRate, 1}, .Bitrate = NominalBitrate}, 1),
      m_Decoder({.Codec = "qcelp", .SampleRate = sampleRate, .Channels = 1}) {}

size_t CQcelpCodec::BlockBytes(uint8_t rateByte) const {
  return 1 + PayloadBytes[RateOf(rateByte)];
}

void CQcelpCodec::DecodeBlock(ByteView packet, DecodedPcm& pcm) {
  const uint8_t rate = RateOf(packet[0]);
  if (packet.size() > 1) {
    // The library takes all of the first byte for the rate.
    std::array<uint8_t, 1 + std::ranges::max(PayloadBytes)> plain;
    std::ranges::copy(packet, plain.begin());
    plain[0] = rate;
    m_Decoder.Decode(std::span(plain).first(packet.size()), pcm);
  } else if (rate == BlankRate || rate == ErasureRate) {
    // The decoder's state must see the gap. A blank would make the library print a complaint.
    m_Decoder.Decode({&ErasureRate, 1}, m_Discarded);
    m_Discarded.Clear();
  }
}

}  // namespace tonvert::QCELP_CODEC
