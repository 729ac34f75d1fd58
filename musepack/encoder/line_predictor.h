#pragma once

#include "musepack/encoder/partitions.h"

namespace tonvert::MPC_ENCODER {

// Tells tones from noise in one channel: a tone's magnitude and phase go on as they did over the
// last two blocks.
class LinePredictor {
 public:
  // For each line of the next block, its distance from the prediction: 0 for a steady tone, and up
  // to 1.
  PerLine Unpredictability(const LongSpectrum& spectrum);

 private:
  struct History {
    PerLine Last{};
    PerLine BeforeLast{};

    void Push(const PerLine& values) {
      BeforeLast = Last;
      Last = values;
    }
  };

  static PerLine Advance(const LongSpectrum& spectrum, History& amplitudes, History& phases);

  History m_AmplitudeHistory;
  History m_PhaseHistory;
};

}  // namespace tonvert::MPC_ENCODER
