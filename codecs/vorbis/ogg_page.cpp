/*
 * Finds the bounds of an Ogg page in a run of bytes, checks its checksum and cuts its body into
 * pieces of packets. The page holds views into the caller's bytes, which must outlive it. Since a
 * page is made only when all of its header and body are there, the later steps can index the
 * header and split the body without checking sizes again.
 */
#include "codecs/vorbis/ogg_page.h"

#include <ogg/ogg.h>

#include <algorithm>
#include <array>
#include <numeric>

namespace tonvert {
namespace {

constexpr size_t MaxSegments = 255;

// A packet is cut into segments of 255 bytes, and ends with a shorter one.
bool EndsPacket(uint8_t segmentSize) { return segmentSize < 255; }

size_t TotalSize(ByteView segments) {
  return std::accumulate(segments.begin(), segments.end(), 0u);
}

}  // namespace

std::optional<OggPage> OggPage::Read(ByteView bytes) {
  if (bytes.size() < FixedSize) return std::nullopt;
  // The last fixed byte counts the segment sizes that follow it. With two of them, 255 and 10, the
  // header has 29 bytes, the body 265 and the page 294.
  const size_t headerSize = FixedSize + bytes[FixedSize - 1];
  if (bytes.size() < headerSize) return std::nullopt;
  const ByteView header = bytes.first(headerSize);
  const size_t bodySize = TotalSize(header.subspan(FixedSize));
  if (bytes.size() < headerSize + bodySize) return std::nullopt;
  return OggPage(header, bytes.subspan(headerSize, bodySize));
}

bool OggPage::IsIntact() const {
  const uint8_t version = m_Header[Marker.size()];
  if (version != 0) return false;

  // The library writes the checksum into the header, and only reads the body.
  std::array<uint8_t, FixedSize + MaxSegments> header;
  std::ranges::copy(m_Header, header.begin());
  ogg_page page = {header.data(), static_cast<long>(m_Header.size()),
                   const_cast<uint8_t*>(m_Body.data()), static_cast<long>(m_Body.size())};
  ogg_page_checksum_set(&page);
  // Only the checksum in the copy was written anew, so any difference means that the stored one
  // does not match the page.
  return std::equal(m_Header.begin(), m_Header.end(), header.begin());
}

// Takes the segments up to the first short one and moves both views past them. Sizes 255, 10, 255
// give a piece of 265 bytes that ends its packet, then one of 255 that does not. A packet of
// exactly 255 bytes ends with a segment of size 0.
OggPage::Piece OggPage::TakePiece(ByteView& segments, ByteView& body) {
  const auto last = std::ranges::find_if(segments, EndsPacket);
  const bool endsPacket = last != segments.end();
  const ByteView taken(segments.begin(), endsPacket ? last + 1 : last);
  const ByteView bytes = body.first(TotalSize(taken));
  segments = segments.subspan(taken.size());
  body = body.subspan(bytes.size());
  // The segments have already moved on, so this looks only at those after the piece.
  return {bytes, endsPacket, endsPacket && std::ranges::none_of(segments, EndsPacket)};
}

}  // namespace tonvert
