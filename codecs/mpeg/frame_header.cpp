/*
 * Derives version, rates and frame size from the 32-bit header word by bit fields and small
 * tables. Read is the gate: it refuses words whose indices lie outside the tables or whose bit
 * rate is unstated, so the getters index and divide without checks of their own. Any loosening of
 * Read has to be matched in them.
 */
#include "codecs/mpeg/frame_header.h"

#include <algorithm>

#include "codecs/mpeg/mpeg_params.h"

namespace tonvert {
namespace {

constexpr uint32_t SyncBits = 0xFFE00000;
constexpr int ReservedVersionCode = 1;

constexpr MpegBitrates Mpeg1Layer1Bitrates = {0,   32,  64,  96,  128, 160, 192, 224,
                                              256, 288, 320, 352, 384, 416, 448};
constexpr MpegBitrates Mpeg1Layer2Bitrates = {0,   32,  48,  56,  64,  80,  96, 112,
                                              128, 160, 192, 224, 256, 320, 384};
constexpr MpegBitrates Mpeg2Layer1Bitrates = {0,   32,  48,  56,  64,  80,  96, 112,
                                              128, 144, 160, 176, 192, 224, 256};

// Each later version has half the sample rates of the one before.
constexpr std::array<int, 3> Mpeg1Rates = {44100, 48000, 32000};

// Relies on the enum's values 1 to 3 as shift counts: 44100 becomes 22050 for MPEG-2 and 11025 for
// MPEG-2.5.
constexpr int RateIn(MpegVersion version, int mpeg1Rate) {
  return mpeg1Rate >> (static_cast<int>(version) - 1);
}

}  // namespace

std::span<const int> BitratesOf(MpegVersion version, int layer) {
  // Layers II and III share one table in the later versions.
  if (version != MpegVersion::Mpeg1) return layer == 1 ? Mpeg2Layer1Bitrates : Mpeg2Layer3Bitrates;
  return layer == 1 ? Mpeg1Layer1Bitrates : layer == 2 ? Mpeg1Layer2Bitrates : Mpeg1Layer3Bitrates;
}

std::optional<MpegVersion> VersionWithRate(int32_t sampleRate) {
  for (const MpegVersion version : {MpegVersion::Mpeg1, MpegVersion::Mpeg2, MpegVersion::Mpeg25}) {
    const auto matches = [&](int mpeg1Rate) { return RateIn(version, mpeg1Rate) == sampleRate; };
    if (std::ranges::any_of(Mpeg1Rates, matches)) return version;
  }
  return std::nullopt;
}

std::optional<CFrameHeader> CFrameHeader::Read(ByteView bytes) {
  if (bytes.size() < Size) return std::nullopt;
  const CFrameHeader header(LoadBe<uint32_t>(bytes.data()));
  // Layer bits of 0 come out as layer 4, and a rate index of 3 or a bit rate index of 15 lies past
  // its table.
  const bool isValid = (header.m_Word & SyncBits) == SyncBits &&
                       header.VersionCode() != ReservedVersionCode && header.GetLayer() <= 3 &&
                       header.RateIndex() < std::ssize(Mpeg1Rates) && header.BitrateIndex() > 0 &&
                       header.BitrateIndex() < std::ssize(Mpeg1Layer1Bitrates);
  return isValid ? std::optional(header) : std::nullopt;
}

MpegVersion CFrameHeader::GetVersion() const {
  // Read has refused code 1, so what remains for the last case is code 0.
  return VersionCode() == 3   ? MpegVersion::Mpeg1
         : VersionCode() == 2 ? MpegVersion::Mpeg2
                              : MpegVersion::Mpeg25;
}

int CFrameHeader::GetBitrate() const {
  return BitratesOf(GetVersion(), GetLayer())[BitrateIndex()];
}

int CFrameHeader::GetSampleRate() const { return RateIn(GetVersion(), Mpeg1Rates[RateIndex()]); }

size_t CFrameHeader::GetFrameSize() const {
  // Layer III of the later versions halves the frame to 576 samples.
  const bool hasOneGranule = GetLayer() == 3 && GetVersion() != MpegVersion::Mpeg1;
  const int samples = GetLayer() == 1 ? 384 : hasOneGranule ? 576 : 1152;
  const int slotBytes = GetLayer() == 1 ? 4 : 1;
  // The first division is exact (12, 72 or 144), so only the last one rounds down. MPEG-1 layer
  // III at 128 kbit/s and 44100 Hz gives 144 * 128000 / 44100 = 417 slots, or 418 with padding.
  const int slots = samples / (8 * slotBytes) * GetBitrate() * 1000 / GetSampleRate();
  const int paddingSlots = Field(9, 1);
  return static_cast<size_t>((slots + paddingSlots) * slotBytes);
}

}  // namespace tonvert
