#pragma once

#include "core/bytes.h"
#include "core/pcm_format.h"

namespace tonvert::PCM_CODEC {

// Turns decoded PCM into the format that the encoder takes.
//
// Convert and Flush throw only std::bad_alloc; the conversion must then be prepared again. What
// they return is whole sample frames, aligned for their samples, and valid until the next call.
class CPcmConvert {
 public:
  // The formats must be valid, and act from the next Prepare. The masks are normalised.
  void SetInputFormat(const PcmFormat& format) { m_Input = format.Normalized(); }
  void SetOutputFormat(const PcmFormat& format) { m_Output = format.Normalized(); }
  const PcmFormat& InputFormat() const { return m_Input; }

  // Starts a new stretch of audio. What the stages still hold is dropped: Flush first to keep it.
  void Prepare();

  // `input` is whole sample frames, aligned for their samples. The result may be `input` itself.
  ByteView Convert(ByteView input);

  // Gives up what the stages hold. Convert may follow without another Prepare.
  ByteView Flush();

 private:
  PcmFormat m_Input = CdFormat;
  PcmFormat m_Output = CdFormat;
};

}  // namespace tonvert::PCM_CODEC
