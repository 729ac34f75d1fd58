/*
 * Judges whether a parsed header starts a real frame, and whether that frame holds sound audio.
 * The functions keep no state: most take a header from CFrameHeader::Read along with the bytes
 * from the start of its frame. SideInfoLayout gives both layer III tests their offsets, so an
 * error in it would mislead both.
 */
#include "codecs/mpeg/frame_finder.h"

#include <algorithm>

#include "core/bit_reader.h"
#include "core/id3.h"

namespace tonvert::MPEG_DECODER {
namespace {

// Ensures that a caller who supplies Lookahead bytes lets TagSize see a whole ID3 header behind
// the frame.
static_assert(Lookahead >= Id3HeaderSize);

constexpr size_t Id3v1Size = 128;
constexpr size_t CrcSize = 2;
constexpr size_t VbriOffset = 36;

// Layer III side information: some bits for the frame, then one record for each granule of each
// channel.
struct SideInfoLayout {
  size_t FrameBits;
  size_t RecordBits;
  size_t Records;
  size_t WindowSwitchingBit;  // within a record; the block type follows

  static constexpr size_t BigValuesBit = 12;

  // The bits add up to whole bytes: 20 + 4 * 59 = 256 bits, or 32 bytes, for MPEG-1 stereo, 17 for
  // its mono, and 17 and 9 for the later versions.
  static SideInfoLayout Of(const CFrameHeader& header) {
    const bool isMono = header.GetChannels() == 1;
    if (header.GetVersion() == MpegVersion::Mpeg1) {
      return isMono ? SideInfoLayout{18, 59, 2, 33} : SideInfoLayout{20, 59, 4, 33};
    }
    return isMono ? SideInfoLayout{9, 63, 1, 38} : SideInfoLayout{10, 63, 2, 38};
  }

  size_t Size() const { return (FrameBits + Records * RecordBits) / 8; }
};

bool HasTextAt(ByteView bytes, size_t offset, std::string_view text) {
  return offset < bytes.size() && StartsWith(bytes.subspan(offset), text);
}

}  // namespace

bool MeetsExpectations(const CFrameHeader& header, const MpegExpectations& expected) {
  // The sample rate switches the whole test on; a zero channel count or layer then matches
  // anything.
  return expected.SampleRate == 0 ||
         (header.GetSampleRate() == expected.SampleRate &&
          (expected.Channels == 0 || header.GetChannels() == expected.Channels) &&
          (expected.Layer == 0 || header.GetLayer() == expected.Layer));
}

std::optional<size_t> TagSize(ByteView bytes) {
  return StartsWith(bytes, "TAG") ? Id3v1Size : Id3TagSize(bytes);
}

bool IsVouchedFor(const CFrameHeader& header, ByteView bytes) {
  const size_t end = header.GetFrameSize();
  // Too few bytes to hold a next header count in the frame's favour.
  if (bytes.size() < end + CFrameHeader::Size || TagSize(bytes.subspan(end))) return true;
  // At end + 1 only three bytes may be left, for which Read returns nothing.
  return std::ranges::any_of(std::array{end - 1, end, end + 1}, [&](size_t start) {
    const auto next = CFrameHeader::Read(bytes.subspan(start));
    return next && next->HasLayerAndRateOf(header);
  });
}

bool IsVbrHeader(const CFrameHeader& header, ByteView frame) {
  // Encoders put the text at the same place with and without a CRC.
  const size_t offset = CFrameHeader::Size + SideInfoLayout::Of(header).Size();
  return header.GetLayer() == 3 &&
         (HasTextAt(frame, offset, "Xing") || HasTextAt(frame, offset, "Info") ||
          HasTextAt(frame, VbriOffset, "VBRI"));
}

bool IsDamaged(const CFrameHeader& header, ByteView frame) {
  // Big values are counted in pairs, and a granule has 576 lines, yet the 9-bit field could say up
  // to 511.
  constexpr uint32_t MaxBigValues = 576 / 2;
  // The switching flag is set, but the two bits of block type behind it are 0, which is reserved.
  constexpr uint32_t SwitchToNormalBlock = 0b100;
  if (header.GetLayer() != 3) return false;

  const auto layout = SideInfoLayout::Of(header);
  // A CRC moves the side information itself back by two bytes, unlike the text that IsVbrHeader
  // looks for.
  const ByteView sideInfo = frame.subspan(CFrameHeader::Size + (header.HasCrc() ? CrcSize : 0));
  for (size_t record = 0; record < layout.Records; ++record) {
    const size_t start = layout.FrameBits + record * layout.RecordBits;
    const auto field = [&](size_t bit) { return MsbBitReader(sideInfo, start + bit); };
    if (field(layout.BigValuesBit).Peek(9) > MaxBigValues) return true;
    if (field(layout.WindowSwitchingBit).Peek(3) == SwitchToNormalBlock) return true;
  }
  return false;
}

}  // namespace tonvert::MPEG_DECODER
