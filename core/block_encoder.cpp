/*
 * Feeds whole blocks of PCM to the derived class, and at a flush pushes out what the codec's delay
 * still holds.
 */
#include "core/block_encoder.h"

#include <algorithm>
#include <vector>

#include "core/format_error.h"
#include "core/samples.h"

namespace tonvert {

BlockEncoder::BlockEncoder(const PcmFormat& format, size_t blockFrames, size_t delayFrames)
    : m_Format(Validated(format)), m_BlockFrames(blockFrames), m_DelayFrames(delayFrames) {
  RequireFormat(blockFrames > 0);
}

size_t BlockEncoder::Encode(ByteView pcm, GrowBuffer& output) {
  return ForEachBlock(pcm, m_BlockFrames * m_Format.FrameBytes(), [&](ByteView block) {
    EncodeBlock(AsSamples<int16_t>(block), output);
    const ByteView delayed = block.last(m_DelayFrames * m_Format.FrameBytes());
    // Each block overwrites the flag, so only the last one counts. Without a delay the range is
    // empty and the flag stays false.
    m_DelayHoldsSound = std::ranges::any_of(delayed, [](uint8_t byte) { return byte != 0; });
  });
}

AfterFlush BlockEncoder::Flush(ByteView /*rest*/, GrowBuffer& output) {
  if (m_DelayHoldsSound) {
    const std::vector<int16_t> silence(m_BlockFrames * m_Format.Channels);
    // The silent block also resets the flag, so a second Flush adds nothing.
    Encode(AsBytes(std::span(silence)), output);
  }
  return AfterFlush::StreamGoesOn;
}

}  // namespace tonvert
