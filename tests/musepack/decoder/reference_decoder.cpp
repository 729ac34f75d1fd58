/*
 * Turns coded frames into 16-bit audio by plain formulas in double precision, as a measure for the
 * real decoder. ReferenceDecode scales the samples of each instant and undoes the stereo coding
 * through LeftAndRight, collects them as slots and passes all slots to ReferenceSynthesis in one
 * go, because the filter's memory spans frames.
 */
#include "tests/musepack/decoder/reference_decoder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "musepack/polyphase_window.h"

namespace tonvert::test {
namespace {

using namespace MPC;
using namespace MPC_DECODER;
using std::numbers::pi;

std::array<double, 2> LeftAndRight(const StreamSetup& setup, const CodedFrame& frame, int band,
                                   int time) {
  const auto unscaled = [&](int channel) {
    const int resolution = frame.Resolution[channel][band];
    const int sample = frame.Samples[channel][band][time];
    if (resolution == -1) return sample * 111.285965;
    // A sample is spread over full scale: with an offset of 1, a 1 becomes 32768 / 1.5, about
    // 21845. Resolutions of 0 or below -1 have no samples of their own and give 0.
    return resolution > 0 ? sample * 32768 / (QuantizerOffset[resolution] + 0.5) : 0;
  };
  const auto scale = [&](int channel) {
    const int index = std::max<int>(frame.ScaleFactors[channel][band][time / 12], -6);
    // The two scales run in opposite directions. In VersionF7 four steps up double the level and
    // 120 means 1, while in the older versions a higher index is quieter and 1 means 1.
    return setup.IsVersionF7() ? std::exp2(index / 4.0 - 30) : std::pow(1.20050805775, 1 - index);
  };
  const double left = unscaled(Left) * scale(Left);
  const double right = unscaled(Right) * scale(Right);
  const double rebuilt = unscaled(Left) * scale(Right);
  const int midSide = frame.MidSide[band];

  // This check comes first because older streams send no right resolution for these bands. Both
  // sides use the left samples, each with its own scale factors.
  if (band >= setup.IsStartBand) return {left * std::exp2(-0.25), rebuilt * std::exp2(-0.25)};
  if (setup.IsVersionF7()) {
    if (frame.Resolution[Right][band] < -1) return {left, midSide ? -rebuilt : rebuilt};
    if (midSide) return {(left + right) / std::sqrt(2), (left - right) / std::sqrt(2)};
  } else if (midSide) {
    // The value is an angle in steps of 1/16 of a half turn: 4 gives both sides the same level, 8
    // gives the right alone, and 12 gives opposite signs.
    const double cos = std::cos(midSide * pi / 16);
    const double sin = std::sin(midSide * pi / 16);
    if (frame.Resolution[Right][band] < -1) return {left * cos, left * sin};
    if (frame.Resolution[Left][band] < -1) return {right * sin, right * cos};
    return {left + right, left - right};
  }
  return {left, right};
}

}  // namespace

Samples ReferenceSynthesis(std::span<const Slot> slots) {
  std::array<double, 128> cosine;
  for (int i = 0; i < 128; ++i) cosine[i] = std::cos(i * pi / 64);
  Samples pcm(slots.size() * 64);
  for (const int channel : {Left, Right}) {
    std::array<double, 1024> v{};
    for (size_t slot = 0; slot < slots.size(); ++slot) {
      std::shift_right(v.begin(), v.end(), 64);
      for (int i = 0; i < 64; ++i) {
        v[i] = 0;
        for (int k = 0; k < 32; ++k) {
          // The cosine repeats after 128 steps of pi / 64, so the remainder finds any angle in the
          // table.
          v[i] += cosine[(16 + i) * (2 * k + 1) % 128] * slots[slot][channel][k];
        }
      }
      for (int j = 0; j < 32; ++j) {
        double sum = 0;
        for (int m = 0; m < 16; ++m) {
          // The 16 pieces are taken from v at 0, 96, 128, 224 and so on, alternately from the
          // first and the last quarter of each 128 values.
          sum += SynthesisWindowAt(j + 32 * m) * v[j + 128 * (m / 2) + 96 * (m % 2)];
        }
        pcm[(slot * 32 + j) * 2 + channel] =
            static_cast<int16_t>(std::clamp(std::floor(sum + 0.5), -32768.0, 32767.0));
      }
    }
  }
  return pcm;
}

Samples ReferenceDecode(const StreamSetup& setup, std::span<const CodedFrame> frames) {
  std::vector<Slot> slots;
  for (const CodedFrame& frame : frames) {
    for (int time = 0; time < BandSamples; ++time) {
      Slot& slot = slots.emplace_back();
      for (int band = 0; band <= setup.MaxBand; ++band) {
        const auto [left, right] = LeftAndRight(setup, frame, band, time);
        slot[Left][band] = left;
        slot[Right][band] = right;
      }
    }
  }
  const Samples pcm = ReferenceSynthesis(slots);
  // The first 481 sample frames are filter delay. At least one frame must be given, or there would
  // be nothing to skip.
  return {pcm.begin() + 2 * 481, pcm.end()};
}

}  // namespace tonvert::test
