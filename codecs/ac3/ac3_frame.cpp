/*
 * Reads the length and place of a syncframe from its first bytes, and checks the checksum of a
 * whole one. Parse matches the sync word, picks the syntax by the stream id, and hands that parser
 * a reader placed just after the sync word. The checksum is a separate step, since Parse needs
 * only the header bytes, while HasValidAc3Crc needs the full frame that the parsed size marks out.
 */
#include "codecs/ac3/ac3_frame.h"

#include "core/bit_reader.h"

namespace tonvert {
namespace {

constexpr uint16_t SyncWord = 0x0B77;
constexpr size_t WordSize = 2;

// Both syntaxes keep the stream id, which tells them apart, at the top of this byte.
constexpr size_t StreamIdOffset = 5;
constexpr int LastAc3StreamId = 10;
constexpr int LastEac3StreamId = 16;

constexpr std::array<uint16_t, 256> CrcTable = [] {
  constexpr unsigned Polynomial = 0x8005;
  std::array<uint16_t, 256> table{};
  for (unsigned byte = 0; byte < table.size(); ++byte) {
    unsigned crc = byte << 8;
    for (int bit = 0; bit < 8; ++bit) crc = crc << 1 ^ (crc & 0x8000 ? Polynomial : 0);
    table[byte] = static_cast<uint16_t>(crc);
  }
  return table;
}();

std::optional<Ac3FrameHeader> ParseAc3(MsbBitReader bits) {
  constexpr std::array<int32_t, 3> SampleRates = {48000, 44100, 32000};
  constexpr int32_t FrameLength = 1536;

  bits.Skip(16);  // the first CRC
  const uint32_t rateCode = bits.Read(2);
  const uint32_t sizeCode = bits.Read(6);
  if (rateCode >= SampleRates.size() || sizeCode / 2 >= Ac3Bitrates.size()) return std::nullopt;

  // No bit rate gives whole words at 44100 Hz; there an odd code adds one.
  const int32_t rate = SampleRates[rateCode];
  // The division drops the fraction: 128 kbit/s at 44100 Hz gives 278 words, so 556 bytes, or 558
  // with an odd code.
  const size_t words = Ac3Bitrates[sizeCode / 2] * 1000 * FrameLength / (16 * rate);
  return Ac3FrameHeader{(words + (rate == 44100 ? sizeCode % 2 : 0)) * WordSize};
}

std::optional<Ac3FrameHeader> ParseEac3(MsbBitReader bits) {
  enum class FrameType { Independent, Dependent, ConvertedAc3, Reserved };

  const auto type = static_cast<FrameType>(bits.Read(2));
  const uint32_t substream = bits.Read(3);
  // The field holds the number of words less one, so 3 gives 8 bytes, the least that is accepted.
  const size_t size = (bits.Read(11) + 1) * WordSize;
  if (type == FrameType::Reserved || size < Ac3FrameHeader::Size) return std::nullopt;
  return Ac3FrameHeader{size, type != FrameType::Dependent && substream == 0};
}

}  // namespace

std::optional<Ac3FrameHeader> Ac3FrameHeader::Parse(ByteView bytes) {
  if (LoadBe<uint16_t>(bytes.data()) != SyncWord) return std::nullopt;
  const MsbBitReader bits(bytes.subspan(WordSize));
  const int streamId = bytes[StreamIdOffset] >> 3;
  if (streamId <= LastAc3StreamId) return ParseAc3(bits);
  return streamId <= LastEac3StreamId ? ParseEac3(bits) : std::nullopt;
}

bool HasValidAc3Crc(ByteView frame) {
  // The frame's own check bits are part of the run, so an intact frame ends at 0.
  uint16_t crc = 0;
  for (const uint8_t byte : frame.subspan(WordSize)) {
    crc = static_cast<uint16_t>(crc << 8 ^ CrcTable[crc >> 8 ^ byte]);
  }
  return crc == 0;
}

}  // namespace tonvert
