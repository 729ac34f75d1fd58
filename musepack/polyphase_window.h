// The window of the polyphase filterbank of ISO/IEC 11172-3.
#pragma once

#include <array>
#include <cstdint>

namespace tonvert::MPC {

// This also sizes the table below: 512 / 2 + 1 = 257 entries for taps 0 to 256, so the middle tap
// has an entry of its own. A larger count would silently leave the added entries at 0.
inline constexpr int WindowTaps = 512;

// The samples by which analysis followed by synthesis delays a signal.
inline constexpr int FilterbankDelay = 481;

// The synthesis window up to its middle, times 65536. The rest mirrors it.
inline constexpr std::array<int32_t, WindowTaps / 2 + 1> HalfWindow = {
    // clang-format off
         0,     -1,     -1,     -1,     -1,     -1,     -1,     -2,
        -2,     -2,     -2,     -3,     -3,     -4,     -4,     -5,
        -5,     -6,     -7,     -7,     -8,     -9,    -10,    -11,
       -13,    -14,    -16,    -17,    -19,    -21,    -24,    -26,
       -29,    -31,    -35,    -38,    -41,    -45,    -49,    -53,
       -58,    -63,    -68,    -73,    -79,    -85,    -91,    -97,
      -104,   -111,   -117,   -125,   -132,   -139,   -147,   -154,
      -161,   -169,   -176,   -183,   -190,   -196,   -202,   -208,
       213,    218,    222,    225,    227,    228,    228,    227,
       224,    221,    215,    208,    200,    189,    177,    163,
       146,    127,    106,     83,     57,     29,     -2,    -36,
       -72,   -111,   -153,   -197,   -244,   -294,   -347,   -401,
      -459,   -519,   -581,   -645,   -711,   -779,   -848,   -919,
      -991,  -1064,  -1137,  -1210,  -1283,  -1356,  -1428,  -1498,
     -1567,  -1634,  -1698,  -1759,  -1817,  -1870,  -1919,  -1962,
     -2001,  -2032,  -2057,  -2075,  -2085,  -2087,  -2080,  -2063,
      2037,   2000,   1952,   1893,   1822,   1739,   1644,   1535,
      1414,   1280,   1131,    970,    794,    605,    402,    185,
       -45,   -288,   -545,   -814,  -1095,  -1388,  -1692,  -2006,
     -2330,  -2663,  -3004,  -3351,  -3705,  -4063,  -4425,  -4788,
     -5153,  -5517,  -5879,  -6237,  -6589,  -6935,  -7271,  -7597,
     -7910,  -8209,  -8491,  -8755,  -8998,  -9219,  -9416,  -9585,
     -9727,  -9838,  -9916,  -9959,  -9966,  -9935,  -9863,  -9750,
     -9592,  -9389,  -9139,  -8840,  -8492,  -8092,  -7640,  -7134,
      6574,   5959,   5288,   4561,   3776,   2935,   2037,   1082,
        70,   -998,  -2122,  -3300,  -4533,  -5818,  -7154,  -8540,
     -9975, -11455, -12980, -14548, -16155, -17799, -19478, -21189,
    -22929, -24694, -26482, -28289, -30112, -31947, -33791, -35640,
    -37489, -39336, -41176, -43006, -44821, -46617, -48390, -50137,
    -51853, -53534, -55178, -56778, -58333, -59838, -61289, -62684,
    -64019, -65290, -66494, -67629, -68692, -69679, -70590, -71420,
    -72169, -72835, -73415, -73908, -74313, -74630, -74856, -74992,
     75038,
    // clang-format on
};

// D[tap] of the standard's table 3-B.3, with its signs.
constexpr float SynthesisWindowAt(int tap) {
  // Taps count from 0. The middle one, 256, is answered here with 75038 / 65536, about 1.145. The
  // integers fit a float's 24 bits and the divisor is a power of two, so nothing is rounded.
  if (tap <= WindowTaps / 2) return static_cast<float>(HalfWindow[tap]) / 65536;
  // Taps 257 to 511 map to 255 down to 1, so the recursion is one level deep.
  const float mirrored = SynthesisWindowAt(WindowTaps - tap);
  // Every other run of 64 taps of a symmetric window is negated. Mirroring takes a tap from run k
  // to run 7 - k, which has the opposite sign, but the first tap of a run goes to the start of run
  // 8 - k, which has the same. Tap 257 reads entry 255, -74992, and turns positive; tap 320 reads
  // entry 192, 6574, and keeps its sign.
  return tap % 64 == 0 ? mirrored : -mirrored;
}

// C[tap] of the standard's table 3-C.1.
constexpr float AnalysisWindowAt(int tap) { return SynthesisWindowAt(tap) / 32; }

}  // namespace tonvert::MPC
