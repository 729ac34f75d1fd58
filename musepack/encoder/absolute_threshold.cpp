/*
 * Works out the power below which each spectral line is not heard in quiet. A level in dB, from a
 * table, a formula or their mean, is adjusted by the quality profile and turned into power. The
 * partitions then take their minimum from the finished lines, so that loop has to come second.
 */
#include "musepack/encoder/absolute_threshold.h"

#include <algorithm>
#include <cmath>

#include "musepack/encoder/float_math.h"

namespace tonvert::MPC_ENCODER {
namespace {

// In 0.01 dB, at 40 frequencies to the decade from 10 Hz.
constexpr std::array<int16_t, 140> AthTable = {
    // clang-format off
    9669, 9669, 9626, 9512, 9353, 9113, 8882, 8676, 8469, 8243,
    7997, 7748, 7492, 7239, 7000, 6762, 6529, 6302, 6084, 5900,
    5717, 5534, 5351, 5167, 5004, 4812, 4638, 4466, 4310, 4173,
    4050, 3922, 3723, 3577, 3451, 3281, 3132, 3036, 2902, 2760,
    2658, 2591, 2441, 2301, 2212, 2125, 2018, 1900, 1770, 1682,
    1594, 1512, 1430, 1341, 1260, 1198, 1136, 1057,  998,  943,
     887,  846,  744,  712,  693,  668,  637,  606,  580,  555,
     529,  502,  475,  448,  422,  398,  375,  351,  327,  322,
     312,  301,  291,  268,  246,  215,  182,  146,  107,   61,
      13,  -35,  -96, -156, -179, -235, -295, -350, -401, -421,
    -446, -499, -532, -535, -513, -476, -431, -313, -179,    8,
     203,  403,  580,  736,  881, 1022, 1154, 1251, 1348, 1421,
    1479, 1399, 1285, 1193, 1287, 1519, 1914, 2369, 3352, 4352,
    5352, 6352, 7352, 8352, 9352, 9999, 9999, 9999, 9999, 9999,
    // clang-format on
};

// The sound pressure level, in dB, that a power of 1 in a line is taken to have.
constexpr double LevelOfUnitPower = 23;

double TabulatedLevel(double kHz) {
  // 10 Hz falls on entry 0, and 1 kHz on 40 * log10(100) = 80, which holds 312, or 3.12 dB. The
  // entry above is read too, so the frequency must stay below about 29.8 kHz.
  const double position = 40 * std::log10(100 * kHz);
  const int below = static_cast<int>(position);
  return 0.01 * std::lerp(AthTable[below], AthTable[below + 1], position - below);
}

double FormulaLevel(double kHz) {
  return 3 * std::pow(kHz, -0.8) - 5 * std::exp(-0.1 * Square(kHz - 3)) +
         1.5022693846297e-6 * std::pow(kHz, 6) + 10 * std::exp(-Square(kHz - 0.1));
}

double CurveLevel(int curve, double kHz) {
  // Curve 4 is the mean of table and formula above 4.8 kHz, and any number but 3 and 4 is the
  // formula alone.
  if (curve == 3 || kHz <= 4.8) return TabulatedLevel(kHz);
  return curve == 4 ? (TabulatedLevel(kHz) + FormulaLevel(kHz)) / 2 : FormulaLevel(kHz);
}

}  // namespace

AbsoluteThreshold::AbsoluteThreshold(const QualityProfile& profile) {
  for (int line = 0; line < LineCount; ++line) {
    // Counting from line + 1 leaves out 0 Hz, where the logarithm and the negative power are not
    // finite.
    const double kHz = (line + 1) * LineSpacing / 1000;
    const double level =
        CurveLevel(profile.AthCurve, kHz) + Square(kHz / 20) * profile.AthHighSlope;
    // The cap is applied before the offset, so AthOffset moves the ceiling as well.
    LineAth[line] = FromDecibels(std::min<double>(level, profile.AthMax) + profile.AthOffset -
                                 LevelOfUnitPower);
  }
  for (int p = 0; p < PartitionCount; ++p) {
    // The next partition's start is the exclusive end, so each partition needs at least one line.
    PartitionAth[p] = *std::min_element(LineAth.begin() + PartitionStart[p],
                                        LineAth.begin() + PartitionStart[p + 1]);
    InvPartitionAth[p] = 1 / PartitionAth[p];
  }
}

}  // namespace tonvert::MPC_ENCODER
