/*
 * Turns bytes into pages, pages into packets and packets into PCM. Step judges what lies at the
 * start of the input and returns how many bytes are done with; only intact pages go further.
 * TakePage chooses the stream and watches for gaps in the page numbers, and TakePiece gathers a
 * packet in m_Packet, across pages if need be, until it can be decoded.
 */
#include "codecs/vorbis/vorbis_decoder.h"

namespace tonvert {
namespace {

constexpr std::string_view IdentificationHeader = "\x01vorbis";

// The format sets no limit. Real set-up headers and audio packets have a small part of this.
constexpr size_t MaxPacketSize = 1 << 20;

}  // namespace

void COggVorbisDecoder::DecodeLast(ByteView rest, DecodedPcm& pcm) {
  ScanningDecoder::DecodeLast(rest, pcm);
  // Lets the next input begin with a stream of any serial number.
  m_IsAtFirstPage = false;
  m_Budget = {};
}

size_t COggVorbisDecoder::Step(ByteView input, bool isLast, DecodedPcm& pcm) {
  if (input.size() < OggPage::FixedSize) return NeedMoreInput;
  if (!StartsWith(input, OggPage::Marker)) return JunkBefore<OggPage::Marker[0]>(input);

  const auto page = OggPage::Read(input);
  // At the end of the input the page cannot be completed, so only the marker is passed over and
  // the search goes on right behind it.
  if (!page) return isLast ? OggPage::Marker.size() : NeedMoreInput;
  // A failed checksum puts the stated size in doubt too, so the budget, which intact pages feed,
  // decides how far to step.
  if (!page->IsIntact()) return m_Budget.StepAfterFalseStart(page->Size());
  m_Budget.Earn(page->Size());
  TakePage(*page, pcm);
  return page->Size();
}

// Streams that run side by side have all their first pages in a row.
bool COggVorbisDecoder::StartsNextStream(const OggPage& page) const {
  // Until a second page of the current stream has come, a first page with another serial number
  // belongs to a stream alongside it and is ignored. After that it begins the next one in the
  // chain.
  return page.StartsStream() && StartsWith(page.Body(), IdentificationHeader) &&
         (!m_IsAtFirstPage || page.SerialNumber() == m_SerialNumber);
}

void COggVorbisDecoder::TakePage(const OggPage& page, DecodedPcm& pcm) {
  if (StartsNextStream(page)) {
    m_Stream.emplace();
    m_SerialNumber = page.SerialNumber();
    m_NextPageNumber = page.PageNumber();
  }
  if (!m_Stream || page.SerialNumber() != m_SerialNumber) return;
  m_IsAtFirstPage = page.StartsStream();

  if (page.PageNumber() != m_NextPageNumber) {
    m_Stream->NoteLostPackets();
    // Has to precede the test for a continued packet: a page that begins with a new packet clears
    // the mark, while one that continues a packet keeps it, and that remainder is dropped.
    m_IsPacketBroken = true;
  }
  m_NextPageNumber = page.PageNumber() + 1;
  if (!page.ContinuesPacket()) StartPacket();
  page.ForEachPiece([&](const OggPage::Piece& piece) { TakePiece(page, piece, pcm); });

  if (m_Stream->HasHeaders()) {
    m_Info.Format = m_Stream->Format();
    m_Info.Bitrate = m_Stream->NominalBitrate();
  }
}

void COggVorbisDecoder::TakePiece(const OggPage& page, const OggPage::Piece& piece,
                                  DecodedPcm& pcm) {
  // Checked before appending, so the buffer never grows beyond the limit.
  m_IsPacketBroken |= m_Packet.Size() + piece.Bytes.size() > MaxPacketSize;
  if (!m_IsPacketBroken && !m_Stream->ExpectsComments()) m_Packet.Append(piece.Bytes);
  if (!piece.EndsPacket) return;

  // Even a broken comment packet is passed on, for its bytes are not used and the decoder must
  // advance to the set-up header.
  if (!m_IsPacketBroken || m_Stream->ExpectsComments()) {
    m_Stream->Decode({m_Packet.View(), piece.EndsLastPacket ? page.GranulePosition() : -1,
                      piece.EndsLastPacket && page.EndsStream()},
                     pcm);
  }
  StartPacket();
}

void COggVorbisDecoder::StartPacket() {
  m_Packet.Clear();
  m_IsPacketBroken = false;
}

}  // namespace tonvert
