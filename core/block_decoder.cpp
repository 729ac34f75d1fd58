/*
 * Cuts a stream into blocks and has the derived class decode each, leaving incomplete ones to the
 * caller.
 */
#include "core/block_decoder.h"

#include "core/format_error.h"

namespace tonvert {

BlockDecoder::BlockDecoder(const DecoderInfo& info, size_t blockBytes)
    : m_Info(info), m_BlockBytes(blockBytes) {
  RequireFormat(info.Format.IsValid() && blockBytes > 0);
}

size_t BlockDecoder::Decode(ByteView input, DecodedPcm& pcm) {
  return DecodeBlocks(input, m_BlockBytes, pcm);
}

void BlockDecoder::DecodeLast(ByteView rest, DecodedPcm& pcm) {
  // With 32-byte blocks and 20 bytes left, Decode waits. Here one byte is enough to start, so a
  // block whose first byte says 12 is still decoded.
  rest = rest.subspan(DecodeBlocks(rest, 1, pcm));
  if (!rest.empty()) DecodeShortBlock(rest, pcm);
}

size_t BlockDecoder::DecodeBlocks(ByteView input, size_t bytesToStart, DecodedPcm& pcm) {
  ByteView rest = input;
  while (rest.size() >= bytesToStart) {
    const size_t size = BlockBytes(rest[0]);
    if (size > rest.size()) break;
    DecodeBlock(rest.first(size), pcm);
    rest = rest.subspan(size);
  }
  return input.size() - rest.size();
}

}  // namespace tonvert
