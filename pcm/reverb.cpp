/*
 * Init only notes the settings; the first sample to arrive makes Process call Start, which sizes
 * the lines and builds the filter. From then on the lines carry the echo from block to block.
 */
#include "pcm/reverb.h"

namespace tonvert::PCM_CODEC {
namespace {

struct Preset {
  double DelayMs;
  float Wet;
  float AllPassGain;
  double Cutoff;  // Hz
  float Feedback;
};

constexpr std::array<Preset, 4> Presets = {{
    {80, 0.20f, 0.30f, 8000, 0.70f},
    {2, 0.10f, 0.29f, 11000, 0.61f},
    {30, 0.50f, 0.25f, 11000, 0.50f},
    {40, 0.15f, 0.10f, 11000, 0.70f},
}};

constexpr double LowPassQ = 0.5;

// A tail dies away to this offset, and not into the subnormal numbers, which are slow.
constexpr double Floor = 1e-20;

}  // namespace

void CReverb::Init(int32_t preset, int32_t sampleRate) {
  m_Preset = std::clamp<int32_t>(preset, 1, Presets.size()) - 1;
  m_SampleRate = sampleRate;
  m_Started = false;
}

void CReverb::Start(double firstValue) {
  const Preset& preset = Presets[m_Preset];
  // 80 ms at 44100 Hz make 3528 samples. The minimum of one leaves Next a sample to return at very
  // low rates.
  const double length = std::max(preset.DelayMs * m_SampleRate / 1000, 1.0);
  m_Comb.Reset(length);
  for (DelayLine<double>& line : m_AllPasses) line.Reset(length);
  m_LowPass = Biquad(DesignBiquad(preset.Cutoff, m_SampleRate, LowPassQ), firstValue);
  m_DryLeft = m_Comb.Length();
  m_Started = true;
}

void CReverb::Process(std::span<double> values) {
  if (!m_Started && !values.empty()) Start(values.front());
  const Preset& preset = Presets[m_Preset];
  for (double& value : values) {
    double& comb = m_Comb.Next();
    double echo = m_LowPass.Process(comb);
    // The old sample was read above, before this overwrites it. With a feedback of 0.70, an
    // impulse of 1 leaves the comb as 1, then 0.7, then 0.49.
    comb = preset.Feedback * comb + value + Floor;

    for (DelayLine<double>& line : m_AllPasses) {
      double& stored = line.Next();
      const double delayed = stored;
      stored = echo + preset.AllPassGain * delayed;
      // This needs the value just stored. With a gain of 0.30 and an empty line, an input of 1
      // stores 1 and gives -0.3.
      echo = delayed - preset.AllPassGain * stored;
    }

    if (m_DryLeft > 0) {
      --m_DryLeft;
    } else {
      value = (1.0 - preset.Wet) * value + preset.Wet * echo;
    }
  }
}

}  // namespace tonvert::PCM_CODEC
