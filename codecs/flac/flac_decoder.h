#pragma once

#include "codecs/flac/frame_decoder.h"
#include "core/rescan_budget.h"
#include "core/scanning_decoder.h"

namespace tonvert::FLAC {

// Native FLAC streams, one after another, or their bare frames. Metadata and tags are skipped, and
// so is a frame that fails its CRC.
class CFlacDecoder final : public ScanningDecoder {
 public:
  // `announced` is what Info reports until there is a frame. Its fields may be 0.
  explicit CFlacDecoder(const PcmFormat& announced);

  void DecodeLast(ByteView rest, DecodedPcm& pcm) override;
  DecoderInfo Info() const override;

 private:
  size_t Step(ByteView input, bool isLast, DecodedPcm& pcm) override;
  size_t StartStream(ByteView input);
  size_t SkipMetadataBlock(ByteView input);
  size_t TryFrame(ByteView input, bool isLast, DecodedPcm& pcm);

  FrameDecoder m_Frames;
  PcmFormat m_Announced;
  bool m_InMetadata = false;
  size_t m_LastFrameSize = 0;
  size_t m_BytesForNextTry = 0;
  RescanBudget m_Budget;
};

}  // namespace tonvert::FLAC
