/*
 * Synthesises the benchmarks' input as interleaved PCM, lowest byte first. The generator starts
 * from its default seed on each call, so the same format gives the same bytes every time.
 */
#include "bench/workload.h"

#include <cmath>
#include <numbers>
#include <random>

namespace tonvert::bench {

std::vector<uint8_t> OneSecond(const PcmFormat& format) {
  std::minstd_rand random;
  std::uniform_real_distribution noise(-0.02, 0.02);
  std::vector<uint8_t> pcm;
  for (int frame = 0; frame < format.SampleRate; ++frame) {
    const double phase = 2 * std::numbers::pi * frame / format.SampleRate;
    for (int channel = 0; channel < format.Channels; ++channel) {
      double value = noise(random);
      for (int harmonic = 1; harmonic <= 8; ++harmonic) {
        // The eight harmonics add up to at most 0.2 * 2.72 = 0.54, and the noise to 0.02, so the
        // value stays below 1 and fits 32 bits when scaled.
        value += 0.2 / harmonic * std::sin(phase * harmonic * (220 + 55 * channel));
      }
      const uint32_t bits = format.IsFloat ? std::bit_cast<uint32_t>(static_cast<float>(value))
                                           : static_cast<int32_t>(std::ldexp(value, 31));
      // Keeps the top bytes of the 32 bits: for 16-bit samples the shifts are 16 and 24.
      for (int shift = 32 - format.BitsPerSample; shift < 32; shift += 8) {
        pcm.push_back(static_cast<uint8_t>(bits >> shift));
      }
    }
  }
  return pcm;
}

}  // namespace tonvert::bench
