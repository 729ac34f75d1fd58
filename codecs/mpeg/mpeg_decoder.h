#pragma once

#include <mpg123.h>

#include <optional>

#include "codecs/mpeg/frame_header.h"
#include "codecs/mpeg/mpeg_params.h"
#include "core/c_handle.h"
#include "core/scanning_decoder.h"

namespace tonvert::MPEG_DECODER {

// MPEG-1, 2 and 2.5 audio of layers I to III, over libmpg123. The frames are found here and handed
// to the library one by one. Tags are skipped, and an encoder's delay and padding are not trimmed.
//
// The expectations apply to the search for the first frame. From then on the format may change.
class CMpegDecoder final : public ScanningDecoder {
 public:
  explicit CMpegDecoder(const MpegExpectations& expected);

  void DecodeLast(ByteView rest, DecodedPcm& pcm) override;
  DecoderInfo Info() const override;

 private:
  size_t Step(ByteView input, bool isLast, DecodedPcm& pcm) override;
  size_t SkipJunk(ByteView input);
  void TakeFrame(const CFrameHeader& header, ByteView frame, DecodedPcm& pcm);
  std::optional<ByteView> DecodeFrame(ByteView frame);
  void Restart();

  CHandle<mpg123_handle, mpg123_delete> m_Library;
  MpegExpectations m_Expected;
  std::optional<CFrameHeader> m_LastFrame;
  uint64_t m_JunkBytes = 0;  // since the last frame
  int64_t m_ErrorFrames = 0;
};

}  // namespace tonvert::MPEG_DECODER
