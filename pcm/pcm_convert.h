#pragma once

#include "core/bytes.h"
#include "core/pcm_format.h"
#include "pcm/dither.h"
#include "pcm/mixer.h"
#include "pcm/rate_converter.h"

namespace tonvert::PCM_CODEC {

// Turns decoded PCM into the format that the encoder takes. Depth is gained first and lost last,
// and the rate is changed on the side with fewer channels:
//
//   float to 16 bits -> more bits -> fewer channels -> rate -> other layouts -> fewer bits
//
// Convert and Flush throw only std::bad_alloc; the conversion must then be prepared again. What
// they return is whole sample frames, aligned for their samples, and valid until the next call.
class CPcmConvert {
 public:
  // Without a factory for the high-quality resampler, the resampling is always linear.
  explicit CPcmConvert(ResamplerFactory makeResampler = nullptr);

  // The formats must be valid, and act from the next Prepare. The masks are normalised.
  void SetInputFormat(const PcmFormat& format) { m_Input = format.Normalized(); }
  void SetOutputFormat(const PcmFormat& format) { m_Output = format.Normalized(); }
  const PcmFormat& InputFormat() const { return m_Input; }
  const PcmFormat& OutputFormat() const { return m_Output; }

  // The stages hold their own settings, which outlast Prepare.
  CMixer& Mixer() { return m_Mixer; }
  CDither& Dither() { return m_Dither; }
  RateConverter& Resampling() { return m_RateConverter; }

  // The listener's place in the room; each value is limited to -100 to 100.
  void SetCalibratePosition(int32_t x, int32_t y);

  // In metres. A room without height, or over a thousand times as high as wide, is ignored.
  void SetRoomWidthHeight(int32_t width, int32_t height);

  // Starts a new stretch of audio. What the stages still hold is dropped: Flush first to keep it.
  // It is cheap: tables and filters are made when a block needs them, and then kept.
  void Prepare();

  // `input` is whole sample frames, aligned for their samples. The result may be `input` itself.
  ByteView Convert(ByteView input) { return Run(input, Stream::GoesOn); }

  // Gives up what the stages hold. Convert may follow without another Prepare.
  ByteView Flush() { return Run({}, Stream::Ends); }

 private:
  // The stages that the prepared formats need.
  struct Route {
    bool FromFloat = false;
    bool Widens = false;
    bool MixesFirst = false;
    bool Narrows = false;
  };

  ByteView Run(ByteView pcm, Stream stream);
  ByteView ConvertFloatTo16(ByteView pcm);

  PcmFormat m_Input = CdFormat;
  PcmFormat m_Output = CdFormat;
  Route m_Route;

  GrowBuffer m_Integers;
  CMixer m_Mixer;
  RateConverter m_RateConverter;
  CDither m_Dither;
};

}  // namespace tonvert::PCM_CODEC
