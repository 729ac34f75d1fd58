// Ogg pages, read in place. libogg's own reader holds every packet whole, however long it grows.
#pragma once

#include <optional>
#include <string_view>

#include "core/bytes.h"

namespace tonvert {

class OggPage {
 public:
  static constexpr std::string_view Marker = "OggS";
  static constexpr size_t FixedSize = 27;

  // A packet, or as much of one as this page holds.
  struct Piece {
    ByteView Bytes;
    bool EndsPacket;
    bool EndsLastPacket;  // of those that end on this page; the granule position belongs to it
  };

  // For `bytes` that start with the marker. Nothing while they do not hold the whole page.
  static std::optional<OggPage> Read(ByteView bytes);

  size_t Size() const { return m_Header.size() + m_Body.size(); }
  ByteView Body() const { return m_Body; }
  bool IsIntact() const;

  bool ContinuesPacket() const { return HasFlag(1); }
  bool StartsStream() const { return HasFlag(2); }
  bool EndsStream() const { return HasFlag(4); }
  int64_t GranulePosition() const { return LoadLe<int64_t>(&m_Header[6]); }
  uint32_t SerialNumber() const { return LoadLe<uint32_t>(&m_Header[14]); }
  uint32_t PageNumber() const { return LoadLe<uint32_t>(&m_Header[18]); }

  template <std::invocable<Piece> Visit>
  void ForEachPiece(Visit visit) const {
    ByteView body = m_Body;
    for (ByteView segments = m_Header.subspan(FixedSize); !segments.empty();) {
      visit(TakePiece(segments, body));
    }
  }

 private:
  OggPage(ByteView header, ByteView body) : m_Header(header), m_Body(body) {}

  static Piece TakePiece(ByteView& segments, ByteView& body);
  bool HasFlag(uint8_t flag) const { return (m_Header[5] & flag) != 0; }

  ByteView m_Header;  // with the sizes of the segments at its end
  ByteView m_Body;
};

}  // namespace tonvert
