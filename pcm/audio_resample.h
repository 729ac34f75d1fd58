#pragma once

#include <libresample.h>

#include "core/c_handle.h"
#include "pcm/high_quality_resampler.h"

namespace tonvert::PCM_CODEC {

// Resamples each channel with libresample. A channel that would clip is turned down, and stays so
// until the next Prepare. A stream keeps its duration, rounded up to a whole sample frame.
class CAudioResample final : public HighQualityResampler {
 public:
  static std::unique_ptr<HighQualityResampler> Create();

  void Prepare(const PcmFormat& input, int32_t outRate) override;
  void Process(ByteView input, Stream stream, GrowBuffer& output) override;

 private:
  using Handle = CHandle<void, resample_close>;

  struct Channel {
    Handle Filter;  // null between streams
    double Gain = 1;
    double Peak = 0;

    void UpdateGain(std::span<const float> values, double fullScale);
  };

  Handle OpenFilter();
  std::span<const float> ResampleChannel(ByteView input, int channel, Stream stream);
  void StoreChannel(std::span<const float> values, int channel, uint8_t* output) const;

  PcmFormat m_Input = CdFormat;
  int32_t m_OutRate = CdFormat.SampleRate;
  double m_Factor = 1;
  int64_t m_FramesIn = 0;  // since the stream started
  int64_t m_FramesOut = 0;
  Handle m_UnusedFilter;  // to be copied: that is far cheaper than opening another
  PerChannel<Channel> m_Channels;
  GrowBuffer m_Values;
  GrowBuffer m_Resampled;
};

}  // namespace tonvert::PCM_CODEC
