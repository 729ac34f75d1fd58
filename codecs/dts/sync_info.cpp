/*
 * Recognises the start of a DTS core frame, and works out its size in the stream and its bitrate.
 * The first four bytes select a packing, and a bit reader then hides word size and byte order, so
 * that the header fields are read in one way for all of them. A field out of range yields nothing,
 * which lets the caller treat a chance match as junk.
 */
#include "codecs/dts/sync_info.h"

#include <algorithm>
#include <array>

#include "core/scanning_decoder.h"

namespace tonvert::DTS_DECODER {
namespace {

constexpr uint32_t SyncWord = 0x7FFE8001;
constexpr uint32_t SamplesPerBlock = 32;
constexpr uint32_t FewestBlocks = 6;
constexpr uint32_t SmallestFrameSize = 96;

struct Packing {
  uint32_t FirstBytes;
  int WordBits;
  bool IsBigEndian;
};

// In 14-bit words the sync word is cut into 0x1FFF, 0x2800 and four more bits. Each word is
// sign-extended to 16 bits, so 0x2800 appears as 0xE800.
constexpr auto Packings = std::to_array<Packing>({
    {SyncWord, 16, true},
    {0xFE7F0180, 16, false},
    {0x1FFFE800, 14, true},
    {0xFF1F00E8, 14, false},
});

constexpr std::array<int, 16> SampleRates = {
    0, 8000, 16000, 32000, 0, 0, 11025, 22050, 44100, 0, 0, 12000, 24000, 48000, 96000, 192000};

// In kbit/s. The codes beyond these stand for open, variable and lossless rates.
constexpr auto Bitrates = std::to_array<double>(
    {32,  56,  64,   96,   112,  128,  192,  224,    256,  320,  384,  448,  512,  576, 640,
     768, 896, 1024, 1152, 1280, 1344, 1408, 1411.2, 1472, 1536, 1920, 2048, 3072, 3840});

class WordReader {
 public:
  WordReader(const uint8_t* words, const Packing& packing) : m_Next(words), m_Packing(packing) {}

  uint32_t Read(int bits) {
    // Fewer than 32 wanted bits are held when a word is added, so 64 bits suffice. Bits already
    // read stay above them until LowBits masks them off.
    for (; m_HeldBits < bits; m_HeldBits += m_Packing.WordBits, m_Next += sizeof(uint16_t)) {
      const auto word = m_Packing.IsBigEndian ? LoadBe<uint16_t>(m_Next) : LoadLe<uint16_t>(m_Next);
      m_Held = m_Held << m_Packing.WordBits | LowBits(word, m_Packing.WordBits);
    }
    m_HeldBits -= bits;
    return LowBits(m_Held >> m_HeldBits, bits);
  }

 private:
  static uint32_t LowBits(uint64_t value, int bits) {
    return static_cast<uint32_t>(value & ((uint64_t{1} << bits) - 1));
  }

  const uint8_t* m_Next;
  Packing m_Packing;
  uint64_t m_Held = 0;
  int m_HeldBits = 0;
};

size_t SizeInStream(uint32_t frameSize, const Packing& packing) {
  // The header counts bytes of payload: 1792 of them fill 1024 words of 14 bits, which take 2048
  // bytes.
  if (packing.WordBits == 14) return frameSize * 8 / 14 * sizeof(uint16_t);
  // Swapped, the last byte of an odd frame comes behind its padding.
  return packing.IsBigEndian ? frameSize : frameSize + frameSize % 2;
}

}  // namespace

std::optional<SyncInfo> SyncInfo::Read(std::span<const uint8_t, HeaderSize> bytes) {
  const auto packing =
      std::ranges::find(Packings, LoadBe<uint32_t>(bytes.data()), &Packing::FirstBytes);
  if (packing == Packings.end()) return std::nullopt;
  WordReader header(bytes.data(), *packing);
  // Four bytes of 14-bit words cover only 28 bits of the sync word; this checks the rest.
  if (header.Read(32) != SyncWord) return std::nullopt;

  header.Read(7);  // frame type, deficit samples, CRC flag
  // Stored as one less, like the frame size: 15 means 16 blocks, or 512 samples.
  const uint32_t blocks = header.Read(7) + 1;
  const uint32_t frameSize = header.Read(14) + 1;
  header.Read(6);  // channel arrangement
  const int sampleRate = SampleRates[header.Read(4)];
  const uint32_t bitrateCode = header.Read(5);
  if (blocks < FewestBlocks || frameSize < SmallestFrameSize || sampleRate == 0) {
    return std::nullopt;
  }

  // For codes without a fixed rate: 2012 bytes in 16 blocks at 48000 Hz give 1509000 bit/s.
  const double frameBitrate = frameSize * 8.0 * sampleRate / (blocks * SamplesPerBlock);
  return SyncInfo{SizeInStream(frameSize, *packing),
                  bitrateCode < Bitrates.size() ? Bitrates[bitrateCode] * 1000 : frameBitrate};
}

// These are the first bytes of the four packings, so a new packing needs its own here.
size_t JunkBeforeSync(ByteView bytes) { return JunkBefore<0x7F, 0xFE, 0x1F, 0xFF>(bytes); }

}  // namespace tonvert::DTS_DECODER
