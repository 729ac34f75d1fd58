/*
 * Looks for a voice's pitch and marks the spectral lines of its harmonics, whose unpredictability
 * is then limited. The pitch comes from a cepstrum, the transform of the log power spectrum, in
 * which evenly spaced harmonics show as a peak at their period. One buffer holds first the log
 * spectrum and then the cepstrum, so the steps of DetectVoice must keep their order.
 */
#include "musepack/encoder/voice_detector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "musepack/encoder/pitch_search.h"
#include "musepack/encoder/windowed_spectrum.h"

namespace tonvert::MPC_ENCODER {
namespace {

constexpr int HarmonicLines = 300;
constexpr uint8_t VoiceMark = 10;
constexpr uint8_t HighVoiceMark = 2;
constexpr float HarmonicUnpredictability = 1763.9999605715275 / SampleRate * HopScale;

// The log spectrum is taken whole up to 5.5 kHz, and fades out over as many lines again.
constexpr int TaperLines = 256;

const std::array<float, TaperLines>& LogSpectrumTaper() {
  static const auto taper = [] {
    std::array<float, TaperLines> values;
    for (int i = 0; i < TaperLines; ++i) {
      values[i] = static_cast<float>(Square(std::cos(std::numbers::pi * i / (2 * TaperLines))));
    }
    return values;
  }();
  return taper;
}

void MarkHarmonics(float period, uint8_t mark, HarmonicMarks& marks) {
  const int harmonics = static_cast<int>(HarmonicLines * period / LongFftSize);
  for (int harmonic = 1; harmonic <= harmonics; ++harmonic) {
    const int line = static_cast<int>(static_cast<float>(harmonic) * (LongFftSize / period));
    marks[line] = marks[line + 1] = mark;
  }
}

}  // namespace

HarmonicMarks VoiceDetector::DetectVoice(const InputWindow& input) {
  TakeLogSpectrum(VoicePowerSpectrum(input));
  RealCepstrum();
  const Pitch pitch = FindPitch(std::span(m_LogSpectrumBuffer).first<CepstrumSize>(), m_HighVoices);
  HarmonicMarks marks{};
  MarkHarmonics(pitch.Period, VoiceMark, marks);
  // Comes second so that its lower mark, which is the stricter limit, wins on shared lines.
  MarkHarmonics(pitch.HighPeriod, HighVoiceMark, marks);
  return marks;
}

VoiceDetector::Lines VoiceDetector::VoicePowerSpectrum(const InputWindow& input) {
  return WindowedSpectrum<FftSize, InputWindowSamples>(input).Power();
}

void VoiceDetector::TakeLogSpectrum(const Lines& power) {
  const auto& taper = LogSpectrumTaper();
  for (int k = 0; k < 2 * TaperLines; ++k) {
    const float weight = k < TaperLines ? 1.0f : taper[k - TaperLines];
    if (power[k] > 0) m_LogSpectrumBuffer[k] = std::log(power[k]) * weight;
  }
  std::fill(m_LogSpectrumBuffer.begin() + 2 * TaperLines, m_LogSpectrumBuffer.end(), 0.0f);
}

void VoiceDetector::RealCepstrum() {
  auto& values = m_LogSpectrumBuffer;
  for (int k = 1; k < 2 * TaperLines; ++k) values[FftSize - k] = values[k];
  const Spectrum<FftSize> transform = RealFft<FftSize>(values);
  for (int i = 0; i <= LongestPeriod; ++i) values[i] = transform.Re[i] / FftSize;
  // The few values that the search reads past the longest period are the bare transform's.
  for (int i = LongestPeriod + 1; i < CepstrumSize; ++i) {
    values[i] = (i % 2 == 0 ? transform.Re : transform.Im)[i / 2];
  }
}

void LimitHarmonics(const HarmonicMarks& marks, PerLine& unpredictability) {
  for (int k = 0; k < HarmonicLines; ++k) {
    // A mark of 10 allows the whole of HarmonicUnpredictability, and one of 2 a fifth. Both are
    // below the TonalityLow of the simultaneous masking, so marked lines pull their partition
    // towards a tone's lower threshold.
    const float limit = HarmonicUnpredictability * 0.1f * marks[k];
    const float value = unpredictability[k];
    unpredictability[k] = marks[k] > 0 ? std::min(value, limit) : value;
  }
}

}  // namespace tonvert::MPC_ENCODER
