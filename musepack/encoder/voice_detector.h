// The harmonics of a voice waver too much to be predicted line by line, yet they mask as little as
// tones do. They are found by their common period, which is a peak in the cepstrum.
#pragma once

#include <array>
#include <cstdint>

#include "musepack/encoder/partitions.h"

namespace tonvert::MPC_ENCODER {

// For each of the lowest lines of the long spectrum: 0, or on a harmonic the unpredictability that
// the line may have at most, in tenths of what is usual for a voice.
using HarmonicMarks = std::array<uint8_t, 304>;

// Serves both channels of a stream in turn.
class VoiceDetector {
 public:
  // Periods of 50 to 700 samples are searched, and with `highVoices` also those from 13.
  explicit VoiceDetector(bool highVoices) : m_HighVoices(highVoices) {}

  // No line is marked where there is no voice.
  HarmonicMarks DetectVoice(const InputWindow& input);

 private:
  static constexpr int FftSize = 2048;
  using Lines = Spectrum<FftSize>::Lines;

  static Lines VoicePowerSpectrum(const InputWindow& input);
  void TakeLogSpectrum(const Lines& power);
  void RealCepstrum();

  bool m_HighVoices;
  // The log spectrum, then the cepstrum. A line without power keeps what the last call left.
  std::array<float, FftSize> m_LogSpectrumBuffer{};
};

// Lowers the unpredictability of the marked lines to that of a tone.
void LimitHarmonics(const HarmonicMarks& marks, PerLine& unpredictability);

}  // namespace tonvert::MPC_ENCODER
