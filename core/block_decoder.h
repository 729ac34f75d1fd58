#pragma once

#include "core/decoder.h"

namespace tonvert {

// A decoder for a stream that is nothing but blocks, one after the other, of one 16-bit format.
// It cuts the input; the derived class decodes one block at a time.
class BlockDecoder : public Decoder {
 public:
  size_t Decode(ByteView input, DecodedPcm& pcm) final;
  void DecodeLast(ByteView rest, DecodedPcm& pcm) final;
  DecoderInfo Info() const final { return m_Info; }

 protected:
  // `blockBytes` is the size of a block. Where sizes vary, it is the input that must be there
  // before a block is started, short of the end of the stream. Refuses 0, and an invalid format.
  BlockDecoder(const DecoderInfo& info, size_t blockBytes);

  // Adds `frames` sample frames for the caller to fill.
  std::span<int16_t> Extend(DecodedPcm& pcm, size_t frames) const {
    return pcm.Extend16(m_Info.Format, frames);
  }

 private:
  // For a format whose blocks tell their size in their first byte. At least 1.
  virtual size_t BlockBytes(uint8_t /*firstByte*/) const { return m_BlockBytes; }

  virtual void DecodeBlock(ByteView block, DecodedPcm& pcm) = 0;

  // For a format that can use the part of a block with which a stream ends.
  virtual void DecodeShortBlock(ByteView /*block*/, DecodedPcm& /*pcm*/) {}

  size_t DecodeBlocks(ByteView input, size_t bytesToStart, DecodedPcm& pcm);

  DecoderInfo m_Info;
  size_t m_BlockBytes;
};

}  // namespace tonvert
