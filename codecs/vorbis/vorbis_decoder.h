#pragma once

#include <optional>

#include "codecs/vorbis/ogg_page.h"
#include "codecs/vorbis/packet_decoder.h"
#include "core/rescan_budget.h"
#include "core/scanning_decoder.h"

namespace tonvert {

// Ogg Vorbis over libvorbis. Chained streams follow one another; of streams that run side by side,
// the first Vorbis one is decoded. A damaged page is skipped with the packets that touch it.
class COggVorbisDecoder final : public ScanningDecoder {
 public:
  void DecodeLast(ByteView rest, DecodedPcm& pcm) override;
  DecoderInfo Info() const override { return m_Info; }

 private:
  size_t Step(ByteView input, bool isLast, DecodedPcm& pcm) override;
  bool StartsNextStream(const OggPage& page) const;
  void TakePage(const OggPage& page, DecodedPcm& pcm);
  void TakePiece(const OggPage& page, const OggPage::Piece& piece, DecodedPcm& pcm);
  void StartPacket();

  std::optional<VorbisPacketDecoder> m_Stream;
  uint32_t m_SerialNumber = 0;
  uint32_t m_NextPageNumber = 0;
  bool m_IsAtFirstPage = false;  // the stream has had no other yet
  GrowBuffer m_Packet;
  bool m_IsPacketBroken = false;
  RescanBudget m_Budget;
  DecoderInfo m_Info{.Name = "Ogg Vorbis"};
};

}  // namespace tonvert
