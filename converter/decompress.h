#pragma once

#include <functional>
#include <memory>

#include "core/carry.h"
#include "core/decoder.h"
#include "core/wave_format.h"
#include "pcm/pcm_convert.h"

namespace tonvert {

// The decode pipeline: the decoder, the input that it has left, and the conversion of its PCM to
// the encoder's format.
//
// The PCM that Convert and ConvertLast return is valid until the next call, and may lie in the
// input. If a call throws, the pipeline is no longer ready.
class CDecompress {
 public:
  // The format that PCM of the given one is to become.
  using OutputChoice = std::function<PcmFormat(const PcmFormat&)>;

  explicit CDecompress(OutputChoice outputFor);

  // Starts a stream with `decoder`, whose PCM is expected to become `output`. Whatever an earlier
  // decoder held is dropped: ConvertLast first to keep it.
  void Init(std::unique_ptr<Decoder> decoder, WaveTag tag, const PcmFormat& output);

  void Reset();
  bool IsReady() const { return m_Decoder != nullptr; }

  // Needs a ready pipeline. Consumes all of `input`, keeping what is no whole frame yet.
  ByteView Convert(ByteView input);

  // Ends the stream: decodes what is left, and drains the conversion.
  ByteView ConvertLast();

  // The decoder's view of its stream, with the tag and the bit rate filled in; empty without one.
  DecoderInfo Info() const;

  PCM_CODEC::CPcmConvert& PcmConvert() { return m_PcmConvert; }

 private:
  template <class Work>
  ByteView Run(Work work);

  bool NeedsNewPreparation(const PcmFormat& format) const;
  void GatherStretches();

  OutputChoice m_OutputFor;
  std::unique_ptr<Decoder> m_Decoder;
  WaveTag m_Tag = WaveTag::Unknown;
  bool m_HasUnendedInput = false;
  Carry m_Leftover;
  DecodedPcm m_Decoded;
  PCM_CODEC::CPcmConvert m_PcmConvert;
  GrowBuffer m_Gathered;  // for a call whose PCM comes from the conversion in several pieces
};

}  // namespace tonvert
