/*
 * Translates between the parameters of an AAC stream and the bit fields that carry them: the
 * AudioSpecificConfig, the program config element and the ADTS header. To write, a list of fields
 * goes through Join, which lines them up in one 64-bit word with the first field highest, and
 * Pack, which cuts that word into bytes. The widths in a list must therefore add up to exactly the
 * size of its array. To read, the Parse functions take the fields in the same order from a bit
 * reader. AacProgram supplements an AacConfig whose channel configuration is 0.
 */
#include "codecs/aac/aac_config.h"

#include <algorithm>

#include "core/bit_reader.h"
#include "core/channel_mask.h"

namespace tonvert {
namespace {

using enum Speaker;

constexpr uint32_t AdtsSync = 0xFFF;
// The sum of the widths joined in AacProgram's constructor: 4 + 2 + 4 * 4 + 2 + 10 + 5 + 5.
constexpr int ProgramBits = 44;

// By channel configuration, from 1.
constexpr std::array Layouts = {MaskOf(FL),
                                MaskOf(FL, FR),
                                MaskOf(FL, FR, FC),
                                MaskOf(FL, FR, FC, BC),
                                MaskOf(FL, FR, FC, BL, BR),
                                MaskOf(FL, FR, FC, LFE, BL, BR),
                                MaskOf(FL, FR, FC, LFE, BL, BR, SL, SR)};

// Finds a layout by its number of speakers alone. Eight channels match the seventh entry and give
// 7; seven match none and give 0.
uint32_t ConfigurationOf(int32_t channels) {
  const auto layout = std::ranges::find(Layouts, channels, CountSpeakers);
  return layout == Layouts.end() ? 0 : static_cast<uint32_t>(layout - Layouts.begin()) + 1;
}

struct BitField {
  uint64_t Value;
  int Bits;
};

// Values are not masked, so one that is too wide for its field would change the bits of the field
// before it.
uint64_t Join(std::initializer_list<BitField> fields) {
  uint64_t joined = 0;
  for (const auto& [value, bits] : fields) joined = joined << bits | value;
  return joined;
}

template <size_t Size>
std::array<uint8_t, Size> Pack(std::initializer_list<BitField> fields) {
  uint64_t packed = Join(fields);
  std::array<uint8_t, Size> bytes{};
  // Fills the array from its end, as the last field is in the lowest bits.
  for (size_t i = Size; i-- > 0; packed >>= 8) bytes[i] = static_cast<uint8_t>(packed);
  return bytes;
}

}  // namespace

// Each entry is the lowest rate that still gets its index, so the index is the number of entries
// above the rate. 44100 is below the first four and gives 4; anything below 9391 gives 11, the
// last.
uint32_t AacRateIndexOf(int32_t sampleRate) {
  constexpr std::array<int32_t, AacSampleRates.size() - 1> LowestRates = {
      92017, 75132, 55426, 46009, 37566, 27713, 23004, 18783, 13856, 11502, 9391};
  return static_cast<uint32_t>(
      std::ranges::count_if(LowestRates, [&](int32_t lowest) { return sampleRate < lowest; }));
}

uint32_t AacChannelMaskOf(int32_t channels) {
  const uint32_t configuration = ConfigurationOf(channels);
  return configuration == 0 ? 0 : Layouts[configuration - 1];
}

AacConfig AacConfig::For(AacObjectType objectType, int32_t sampleRate, int32_t channels) {
  return {objectType, AacRateIndexOf(sampleRate), ConfigurationOf(channels)};
}

AacConfig AacConfig::Parse(ByteView audioSpecificConfig) {
  MsbBitReader bits(audioSpecificConfig);
  // The braces guarantee that the reads run from left to right, which the arguments of an ordinary
  // call would not.
  return {static_cast<AacObjectType>(bits.Read(5)), bits.Read(4), bits.Read(4)};
}

std::vector<uint8_t> AacConfig::Bytes() const {
  // LC at 44100 Hz in stereo joins 2, 4, 2 and 0 to 00010 0100 0010 000, which is 12 10 in
  // hexadecimal.
  const auto bytes = Pack<2>(
      {{static_cast<uint64_t>(ObjectType), 5}, {RateIndex, 4}, {ChannelConfiguration, 4}, {0, 3}});
  return {bytes.begin(), bytes.end()};
}

bool AacProgram::CanName(uint32_t mask) {
  return mask == MaskOf(FL, FR, LFE) || mask == MaskOf(FL, FR, BL, BR);
}

AacProgram::AacProgram(const AacConfig& config, uint32_t mask) {
  // A flag for a pair, then the instance. An LFE element has only the instance, which is 0.
  constexpr uint64_t FirstPair = 0x10;
  constexpr uint64_t SecondPair = 0x11;

  // Nothing but BL is looked at, so `mask` must be one that CanName accepts: without BL it is
  // written as 2.1.
  const bool isQuad = HasSpeaker(mask, BL);
  // The object types 1 to 4 are stored less one to fit two bits. An LFE entry is a bit shorter
  // than a pair's five; its spare zero bit joins the padding that follows.
  m_Fields = Join({{0, 4},  // instance
                   {static_cast<uint64_t>(config.ObjectType) - 1, 2},
                   {config.RateIndex, 4},
                   {1, 4},        // the elements at the front,
                   {0, 4},        // at the sides,
                   {isQuad, 4},   // at the back,
                   {!isQuad, 2},  // and for LFE
                   {0, 10},       // no data, coupling or mixdowns
                   {FirstPair, 5},
                   {isQuad ? SecondPair : 0, 5}});
}

// Both forms are padded to a whole byte, and end with the length of an empty comment.
std::array<uint8_t, AacProgram::Size> AacProgram::ConfigBytes() const {
  return Pack<Size>({{m_Fields, ProgramBits}, {0, 4}, {0, 8}});
}

std::array<uint8_t, AacProgram::Size> AacProgram::FrameBytes() const {
  constexpr uint64_t ElementType = 5;
  // The element type takes three bits, so one bit of padding completes the bytes here, where
  // ConfigBytes needs four.
  return Pack<Size>({{ElementType, 3}, {m_Fields, ProgramBits}, {0, 1}, {0, 8}});
}

std::optional<AdtsHeader> AdtsHeader::Parse(ByteView bytes) {
  MsbBitReader bits(bytes);
  if (bytes.size() < Size || bits.Read(12) != AdtsSync) return std::nullopt;
  AdtsHeader header;
  header.MpegVersion = static_cast<AacMpegVersion>(bits.Read(1));
  const uint32_t layer = bits.Read(2);
  header.HasCrc = !bits.ReadFlag();
  header.Config.ObjectType = static_cast<AacObjectType>(bits.Read(2) + 1);
  header.Config.RateIndex = bits.Read(4);
  bits.Skip(1);  // private
  header.Config.ChannelConfiguration = bits.Read(3);
  bits.Skip(4);  // originality and copyright
  header.FrameSize = bits.Read(13);
  bits.Skip(11);  // the buffer's fullness
  header.RawBlocks = bits.Read(2) + 1;

  // The rate index must have an entry in AacSampleRates, and the frame at least one byte behind
  // its header. With CRCs and two blocks the first block starts at 7 + 2 * 2 = 11, so the smallest
  // size accepted is 12.
  const bool valid = layer == 0 && header.Config.RateIndex < AacSampleRates.size() &&
                     header.FrameSize > header.FirstBlockOffset();
  return valid ? std::optional(header) : std::nullopt;
}

std::array<uint8_t, AdtsHeader::Size> AdtsHeader::Bytes() const {
  constexpr uint64_t VariableBitrate = 0x7FF;
  // FrameSize has 13 bits, so the caller must keep it to 8191 at most. HasCrc sets just the flag;
  // the block positions and the CRC are not written here.
  return Pack<Size>({{AdtsSync, 12},
                     {static_cast<uint64_t>(MpegVersion), 1},
                     {0, 2},  // layer
                     {!HasCrc, 1},
                     {static_cast<uint64_t>(Config.ObjectType) - 1, 2},
                     {Config.RateIndex, 4},
                     {0, 1},  // private
                     {Config.ChannelConfiguration, 3},
                     {0, 4},  // originality and copyright
                     {FrameSize, 13},
                     {VariableBitrate, 11},
                     {RawBlocks - 1, 2}});
}

}  // namespace tonvert
