#include "codecs/qdm2/qdm2_decoder.h"

#include <algorithm>
#include <numeric>

#include "core/bit_reader.h"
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

// This decoder of the library reports bad packets without its context, and so on stderr. It is
// therefore given only those that hold a superblock, with the right checksum if of a type with one.
bool IsIntact(ByteView packet) {
  MsbBitReader bits(packet);
  const bool hasLongSize = bits.ReadFlag();
  const uint32_t type = bits.Read(7);
  const size_t size = bits.Read(hasLongSize ? 16 : 8);
  const size_t end = bits.BytesPassed() + size;
  if (end > packet.size()) return false;

  if (type == 3 || type == 6 || type == 7) {
    return std::ranges::all_of(packet.subspan(end), [](uint8_t padding) { return padding == 0; });
  }
  if (type != 2 && type != 4 && type != 5) return false;
  const uint32_t checksum = bits.Read(16);
  const uint32_t sum = std::accumulate(packet.begin(), packet.end(), uint32_t{0});
  return size >= 2 && static_cast<uint16_t>(sum - (checksum >> 8) - (checksum & 0xFF)) == checksum;
}

}  // namespace

CQdm2Decoder::CQdm2Decoder(ByteView extraData)
    : m_PacketSize(PacketSizeOf(extraData)), m_Decoder({.Codec = "qdm2", .ExtraData = extraData}) {
  RequireFormat(m_Decoder.Format().IsValid());
}

size_t CQdm2Decoder::Decode(ByteView input, DecodedPcm& pcm) {
  return ForEachBlock(input, m_PacketSize, [&](ByteView packet) {
    if (IsIntact(packet)) m_Decoder.Decode(packet, pcm);
  });
}

DecoderInfo CQdm2Decoder::Info() const {
  PcmFormat format = m_Decoder.Format();
  format.ChannelMask = CdFormat.ChannelMask;
  return {.Name = "QDesign Music 2", .Format = format};
}

}  // namespace tonvert::QDM2_DECODER
