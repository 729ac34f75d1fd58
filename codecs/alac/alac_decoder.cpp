#include "codecs/alac/alac_decoder.h"

#include <algorithm>

#include "codecs/alac/layout_mark.h"

namespace tonvert::APPLE_LOSSLESS {
namespace {

// After a walk that led to no packet, the search moves on by this share of it. That stays within
// the damaged packet, and no byte is walked more often than this.
constexpr size_t RetriesPerWalk = 16;

// The library wants the whole atom, and does not read its size and type.
std::vector<uint8_t> AtomOf(const AlacCookie& cookie) {
  constexpr size_t AtomHeaderSize = 8;
  std::vector<uint8_t> atom = cookie.Bytes();
  atom.insert(atom.begin(), AtomHeaderSize, 0);
  return atom;
}

}  // namespace

CAppleLosslessDecoder::CAppleLosslessDecoder(ByteView cookie)
    : m_Cookie(AlacCookie::Parse(cookie)),
      m_Walker(m_Cookie),
      m_Decoder({.Codec = "alac", .ExtraData = AtomOf(m_Cookie)}) {}

DecoderInfo CAppleLosslessDecoder::Info() const {
  return {.Name = "Apple Lossless", .Format = m_Decoder.Format().Normalized()};
}

size_t CAppleLosslessDecoder::Step(ByteView input, bool isLast, DecodedPcm& pcm) {
  const PacketWalker::Result result = m_Walker.Walk(input);
  if (result == PacketWalker::Result::Incomplete && !isLast) return NeedMoreInput;

  const size_t size = m_Walker.BytesWalked();
  m_Walker = PacketWalker(m_Cookie);
  m_Decoder.NameSpeakers(MarkedLayoutOf(input[0], m_Cookie.Channels));
  const bool decoded =
      result == PacketWalker::Result::Complete && m_Decoder.Decode(input.first(size), pcm);
  return decoded ? size : std::max<size_t>(std::min(size, input.size()) / RetriesPerWalk, 1);
}

}  // namespace tonvert::APPLE_LOSSLESS
