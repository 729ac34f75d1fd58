#include "codecs/qdm2/qdm2_decoder.h"

#include <algorithm>

#include "codecs/qdm2/packet_screen.h"
#include "core/format_error.h"

namespace tonvert::QDM2_DECODER {
namespace {

// No chunk header's block alignment could state more.
constexpr size_t MaxPacketSize = 0xFFFF;

size_t PacketSizeOf(ByteView extraData) {
  constexpr std::string_view Format = "frmaQDM2";
  // The next atom's size and type, then version, channels, rate, bit rate, block and FFT lengths.
  constexpr size_t PacketSizeOffset = Format.size() + 8 * sizeof(uint32_t);

  const auto start = std::search(extraData.begin(), extraData.end(), Format.begin(), Format.end());
  const ByteView atoms(start, extraData.end());
  RequireFormat(atoms.size() >= PacketSizeOffset + sizeof(uint32_t));
  const size_t size = LoadBe<uint32_t>(&atoms[PacketSizeOffset]);
  RequireFormat(size > 0 && size <= MaxPacketSize);
  return size;
}

}  // namespace

CQdm2Decoder::CQdm2Decoder(ByteView extraData)
    : m_PacketSize(PacketSizeOf(extraData)), m_Decoder({.Codec = "qdm2", .ExtraData = extraData}) {
  RequireFormat(m_Decoder.Format().IsValid());
}

size_t CQdm2Decoder::Decode(ByteView input, DecodedPcm& pcm) {
  return ForEachBlock(input, m_PacketSize, [&](ByteView packet) {
    if (IsWellFormed(packet)) m_Decoder.Decode(packet, pcm);
  });
}

DecoderInfo CQdm2Decoder::Info() const {
  PcmFormat format = m_Decoder.Format();
  format.ChannelMask = CdFormat.ChannelMask;
  return {.Name = "QDesign Music 2", .Format = format};
}

}  // namespace tonvert::QDM2_DECODER
