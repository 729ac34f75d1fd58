/*
 * A block whose rate must change goes through the high-quality or the linear resampler, as
 * settings and rates ask at that moment. m_HighQualityActive tells whether the high-quality one is
 * running, so that a switch can wind up the path it leaves.
 */
#include "pcm/rate_converter.h"

namespace tonvert::PCM_CODEC {

void RateConverter::Prepare(const PcmFormat& input, int32_t outRate) {
  m_Input = input;
  m_OutRate = outRate;
  m_HighQualityActive = false;
  m_LowPassActive = m_AutoRestart && ImageFilter::IsNeeded(input, outRate);
  if (m_AutoRestart) m_Linear.Restart();
  m_Linear.Prepare(input, outRate);
  m_LowPass.Prepare(input, outRate);
}

ByteView RateConverter::Resample(ByteView input, Stream stream) {
  if (m_Input.SampleRate == m_OutRate) return input;
  m_Output.Clear();
  if (WantsHighQuality()) {
    if (!m_HighQualityActive) StartHighQuality();
    m_HighQuality->Process(input, stream, m_Output);
  } else {
    const bool switchedOff = std::exchange(m_HighQualityActive, false);
    // The tail of the high-quality path enters m_Output first, so that it stays ahead of this
    // block.
    if (switchedOff) m_HighQuality->Process({}, Stream::Ends, m_Output);
    ResampleLinear(input, stream);
  }
  return m_Output.View();
}

bool RateConverter::WantsHighQuality() const {
  // Both directions count alike: 48000 to 8000 and 8000 to 48000 are each a ratio of 6.
  const auto [lower, higher] = std::minmax(m_Input.SampleRate, m_OutRate);
  return m_HighQualityEnabled && m_MakeHighQuality &&
         higher <= lower * HighQualityResampler::MaxRatio;
}

void RateConverter::StartHighQuality() {
  if (!m_HighQuality) m_HighQuality = m_MakeHighQuality();
  m_HighQuality->Prepare(m_Input, m_OutRate);
  m_HighQualityActive = true;

  // What the linear path remembers will be out of date when its turn comes again.
  m_Linear.Restart();
  m_LowPass.Prepare(m_Input, m_OutRate);
}

void RateConverter::ResampleLinear(ByteView input, Stream stream) {
  LowPass(m_Linear.Process(input, m_Output));
  if (stream == Stream::Ends) LowPass(m_Linear.Finish(m_Output));
}

void RateConverter::LowPass(std::span<uint8_t> added) {
  if (!m_LowPassActive) return;
  // The bytes are taken as 16-bit samples, so m_LowPassActive may be on only for input of that
  // depth.
  m_LowPass.Process({reinterpret_cast<int16_t*>(added.data()), added.size() / sizeof(int16_t)});
}

}  // namespace tonvert::PCM_CODEC
