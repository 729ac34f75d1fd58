#pragma once

#include <optional>

#include "codecs/aac/aac_config.h"
#include "core/bytes.h"
#include "core/c_handle.h"
#include "core/decoded_pcm.h"

struct NeAACDecFrameInfo;

namespace tonvert::AAC_DECODER {

// FAAD2, set up for one stream. Its first frame only fills the filter bank and gives no PCM.
class FaadDecoder {
 public:
  // `setup` starts with an ADTS header, an ADIF header or an AudioSpecificConfig. Nothing when the
  // library cannot decode such a stream.
  static std::optional<FaadDecoder> Open(ByteView setup);

  // The size of the ADIF header that it was opened with.
  size_t HeaderSize() const { return m_HeaderSize; }

  size_t MaxFrameSize() const;

  // Appends the 16-bit PCM of the frame at the front of `input`, and returns the frame's size. 0
  // for a bad frame, which may have left its traces: the decoder is then not to be used again.
  size_t Decode(ByteView input, DecodedPcm& pcm);

  // As Decode, for a whole ADTS frame with all of its raw blocks. False for a bad one.
  bool DecodeAdts(const AdtsHeader& header, ByteView frame, DecodedPcm& pcm);

  // The format of the latest PCM; not valid before any.
  const PcmFormat& Format() const { return m_Format; }

 private:
  static void Close(void* handle);

  FaadDecoder();
  bool Init(ByteView setup);
  bool AppendFrame(const NeAACDecFrameInfo& frame, const int16_t* samples, DecodedPcm& pcm);

  CHandle<void, Close> m_Handle;
  size_t m_HeaderSize = 0;
  unsigned char m_Channels = 0;
  uint32_t m_ChannelConfiguration = 0;
  PcmFormat m_Format;
  GrowBuffer m_OneBlockFrame;
};

}  // namespace tonvert::AAC_DECODER
