#pragma once

#include "pcm/high_quality_resampler.h"
#include "pcm/image_filter.h"
#include "pcm/linear_resampler.h"

namespace tonvert::PCM_CODEC {

// Changes the sample rate of integer PCM with one of the two resamplers.
class RateConverter {
 public:
  // Without a factory the resampling is always linear.
  explicit RateConverter(ResamplerFactory makeHighQuality) : m_MakeHighQuality(makeHighQuality) {}

  // Acts from the next block. Rates that are too far apart for it stay with linear resampling.
  void SetHighQuality(bool enabled) { m_HighQualityEnabled = enabled; }

  // Acts from the next Prepare. Without it, linear resampling goes on across a Prepare, and has no
  // low-pass.
  void SetAutoRestart(bool enabled) { m_AutoRestart = enabled; }

  void Prepare(const PcmFormat& input, int32_t outRate);

  // The result may be `input` itself, and is valid until the next call.
  ByteView Resample(ByteView input, Stream stream);

 private:
  bool WantsHighQuality() const;
  void StartHighQuality();
  void ResampleLinear(ByteView input, Stream stream);
  void LowPass(std::span<uint8_t> added);

  ResamplerFactory m_MakeHighQuality;
  bool m_HighQualityEnabled = false;
  bool m_AutoRestart = true;

  PcmFormat m_Input = CdFormat;
  int32_t m_OutRate = CdFormat.SampleRate;
  bool m_LowPassActive = false;
  bool m_HighQualityActive = false;

  LinearResampler m_Linear;
  ImageFilter m_LowPass;
  std::unique_ptr<HighQualityResampler> m_HighQuality;
  GrowBuffer m_Output;
};

}  // namespace tonvert::PCM_CODEC
