/*
 * Checks the framing of a QDM2 packet before it is decoded, without reading the coded audio.
 * IsWellFormed reads the superblock's header, tests the checksum or the padding, depending on the
 * type, and lets HasKnownSubpackets walk the subpacket headers. The walk takes over the bit reader
 * where the checksum ended.
 */
#include "codecs/qdm2/packet_screen.h"

#include <algorithm>
#include <functional>
#include <numeric>

#include "core/bit_reader.h"

namespace tonvert::QDM2_DECODER {
namespace {

// Superblocks and their subpackets start alike.
struct BlockHeader {
  uint32_t Type = 0;  // 0 ends the subpackets
  size_t Size = 0;

  // A flag for a 16-bit size, 7 bits of type, then the size: 0x82 0x01 0x00 is type 2 with 256
  // bytes.
  static BlockHeader Read(MsbBitReader& bits) {
    constexpr uint32_t LongType = 0x7F;
    const bool hasLongSize = bits.ReadFlag();
    const uint32_t type = bits.Read(7);
    const size_t size = bits.Read(hasLongSize ? 16 : 8);
    if (type == LongType) bits.Skip(8);
    return {type, size};
  }
};

bool IsSuperblock(uint32_t type) { return type >= 2 && type <= 7; }
bool HasChecksum(uint32_t superblock) {
  return superblock == 2 || superblock == 4 || superblock == 5;
}

// The library has no code for two types, nor for the coding methods in the later superblocks.
bool IsKnown(uint32_t subpacket, uint32_t superblock) {
  constexpr uint32_t CodingMethods = 11;
  return subpacket != 8 && subpacket != 15 && (subpacket != CodingMethods || superblock <= 3);
}

bool HasKnownSubpackets(MsbBitReader bits, uint32_t superblock) {
  constexpr int MostSubpackets = 15;
  // Reads up to 16 headers, so that 15 subpackets can still be followed by the one that ends them.
  for (int count = 0; count <= MostSubpackets; ++count) {
    const BlockHeader subpacket = BlockHeader::Read(bits);
    if (subpacket.Type == 0) return true;
    if (!IsKnown(subpacket.Type, superblock)) return false;
    bits.Skip(subpacket.Size * 8);
  }
  return false;
}

}  // namespace

bool IsWellFormed(ByteView packet) {
  MsbBitReader header(packet);
  const auto [type, size] = BlockHeader::Read(header);
  const size_t start = header.BytesPassed();
  if (!IsSuperblock(type) || start + size > packet.size()) return false;

  MsbBitReader bits(packet.subspan(start, size));
  if (HasChecksum(type)) {
    const uint32_t checksum = bits.Read(16);
    const uint32_t sum = std::accumulate(packet.begin(), packet.end(), uint32_t{0});
    // The sum covers the whole packet, so the checksum's own two bytes are taken out again: for
    // 0x1234 that is 0x12 + 0x34. The rest counts modulo 65536.
    const auto others = static_cast<uint16_t>(sum - (checksum >> 8) - (checksum & 0xFF));
    if (bits.Overrun() || others != checksum) return false;
  } else if (std::ranges::any_of(packet.subspan(start + size), std::identity())) {
    return false;  // without a checksum, only the padding tells a superblock from noise
  }
  return HasKnownSubpackets(bits, type);
}

}  // namespace tonvert::QDM2_DECODER
