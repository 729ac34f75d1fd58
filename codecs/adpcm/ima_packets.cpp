/*
 * Packs IMA nibbles into two packet layouts and unpacks them, one whole packet a call. Both
 * decoders take their channel state from the packet's own headers and keep none of it between
 * calls. The stream encoder carries its state from call to call and writes it ahead of the codes,
 * so that decoding can start at any of its packets.
 */
#include "codecs/adpcm/ima_packets.h"

#include <algorithm>
#include <array>

#include "core/bit_reader.h"
#include "core/format_error.h"
#include "core/samples.h"

namespace tonvert {
namespace {

// The header of a streamed packet, after the predictor.
constexpr size_t IndexOffset = 2;
constexpr size_t CountOffset = 4;
constexpr size_t StreamHeaderBytes = 8;
// Leaves 0 to 127, which still runs past the 89 steps, so Decode clamps the result to 88 as well.
constexpr int IndexMask = 0x7F;

// A bit packet states its code width, then has runs of frames that each start with the channels'
// first sample and step index.
constexpr int WidthBits = 2;
constexpr int MinCodeBits = 2;
constexpr int SampleBits = 16;
constexpr int IndexBits = 6;
constexpr uint64_t CodedFramesPerRun = 4095;

// The caller must have checked that the header and all the codes are there. Six index bits reach
// 63 at most, so the step index needs no clamp.
void DecodeRun(MsbBitReader& reader, int codeBits, uint64_t frames, const PcmFormat& format,
               DecodedPcm& pcm) {
  std::array<ImaChannel, ImaAdpcmParams::MaxChannels> states;
  const auto channels = std::span(states).first(format.Channels);
  for (ImaChannel& channel : channels) {
    channel.Predictor = static_cast<int16_t>(reader.Read(SampleBits));
    channel.StepIndex = static_cast<int32_t>(reader.Read(IndexBits));
  }
  // The header's sample is a frame of output itself, so a full run makes 4096 frames.
  int16_t* sample = pcm.Extend16(format, 1 + frames).data();
  for (const ImaChannel& channel : channels) *sample++ = static_cast<int16_t>(channel.Predictor);
  for (uint64_t i = 0; i < frames; ++i) {
    for (ImaChannel& channel : channels) {
      *sample++ = channel.DecodeCode(static_cast<int>(reader.Read(codeBits)), codeBits);
    }
  }
}

}  // namespace

ImaStreamCodec::ImaStreamCodec(const ImaAdpcmParams& params)
    : m_Format(Validated(params).Format()) {}

size_t ImaStreamCodec::Decode(ByteView packet, DecodedPcm& pcm) {
  if (packet.size() <= StreamHeaderBytes) return packet.size();
  ImaChannel channel = {LoadLe<int16_t>(packet.data()),
                        LimitImaIndex(packet[IndexOffset] & IndexMask)};
  const ByteView codes = packet.subspan(StreamHeaderBytes);

  // The count is trusted only to say that the last nibble is a filler.
  const uint64_t nibbles = uint64_t{codes.size()} * 2;
  // Three code bytes hold 6 nibbles: a count of 5 drops the last, any other count yields 6
  // samples.
  const bool endsInFiller = LoadLe<uint32_t>(&packet[CountOffset]) == nibbles - 1;
  const std::span<int16_t> samples = pcm.Extend16(m_Format, endsInFiller ? nibbles - 1 : nibbles);
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = channel.DecodeNibblePrecise(i % 2 == 0 ? codes[i / 2] >> 4 : codes[i / 2] & 0xF);
  }
  return packet.size();
}

size_t ImaStreamCodec::Encode(ByteView pcm, GrowBuffer& output) {
  const auto samples = AsSamples<int16_t>(pcm);
  uint8_t* packet = output.Extend(StreamHeaderBytes + (samples.size() + 1) / 2).data();
  // The header needs the state from before the first code, so it is written before EncodeNibble
  // moves it.
  StoreLe<int16_t>(packet, static_cast<int16_t>(m_Channel.Predictor));
  StoreLe<uint16_t>(packet + IndexOffset, static_cast<uint16_t>(m_Channel.StepIndex));
  StoreLe<uint32_t>(packet + CountOffset, static_cast<uint32_t>(samples.size()));

  uint8_t* codes = packet + StreamHeaderBytes;
  for (size_t i = 0; i < samples.size(); i += 2) {
    const int first = m_Channel.EncodeNibble(samples[i]);
    // The filler after an odd count bypasses EncodeNibble, or the state would move for a sample
    // that does not exist.
    const int second = i + 1 < samples.size() ? m_Channel.EncodeNibble(samples[i + 1]) : 0;
    *codes++ = static_cast<uint8_t>(first << 4 | second);
  }
  return samples.size_bytes();
}

ImaBitPacketDecoder::ImaBitPacketDecoder(const ImaAdpcmParams& params)
    : m_Format(Validated(params).Format()) {}

size_t ImaBitPacketDecoder::Decode(ByteView packet, DecodedPcm& pcm) {
  MsbBitReader reader(packet);
  const int codeBits = static_cast<int>(reader.Read(WidthBits)) + MinCodeBits;
  const uint64_t packetBits = uint64_t{packet.size()} * 8;
  const uint64_t runHeaderBits = (SampleBits + IndexBits) * m_Format.Channels;
  while (reader.Position() + runHeaderBits <= packetBits) {
    // The loop condition keeps this from wrapping below zero. A stereo packet of 10 bytes with
    // 4-bit codes has 80 - 2 - 44 = 34 bits for codes: 8 of them, so 4 frames after the first. The
    // last 2 bits cannot hold another run header and are dropped.
    const uint64_t codes = (packetBits - reader.Position() - runHeaderBits) / codeBits;
    DecodeRun(reader, codeBits, std::min(codes / m_Format.Channels, CodedFramesPerRun), m_Format,
              pcm);
  }
  return packet.size();
}

}  // namespace tonvert
