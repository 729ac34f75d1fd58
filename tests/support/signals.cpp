/*
 * Synthesises 16-bit signals and measures how far processed audio departs from them. Sines and
 * ToneLevel share Phase and FullScale, so a generated level can be read back as the same number.
 * FindDelay ranks candidate lags by Snr, and a test can skip the lag it finds before comparing the
 * rest.
 */
#include "tests/support/signals.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <random>

namespace tonvert::test {
namespace {

constexpr double FullScale = 32767;

double Phase(double frequency, int sampleRate, size_t frame) {
  return 2 * std::numbers::pi * frequency * static_cast<double>(frame) / sampleRate;
}

// Every channel starts at phase zero. `level` must stay within 0 to 1, or the rounded peaks no
// longer fit in 16 bits.
template <class FrequencyOf>
Samples Sines(const PcmFormat& format, size_t frames, double level, FrequencyOf frequencyOf) {
  Samples samples(frames * format.Channels);
  for (int channel = 0; channel < format.Channels; ++channel) {
    const double frequency = frequencyOf(channel);
    for (size_t frame = 0; frame < frames; ++frame) {
      const double value = level * FullScale * std::sin(Phase(frequency, format.SampleRate, frame));
      samples[frame * format.Channels + channel] = static_cast<int16_t>(std::lround(value));
    }
  }
  return samples;
}

}  // namespace

Samples ToSamples(ByteView pcm) {
  // An odd last byte is dropped: 5 bytes give 2 samples.
  Samples samples(pcm.size() / 2);
  std::copy_n(pcm.data(), samples.size() * 2, reinterpret_cast<uint8_t*>(samples.data()));
  return samples;
}

Bytes Join(std::initializer_list<ByteView> parts) {
  Bytes joined;
  for (const ByteView part : parts) Append(joined, part);
  return joined;
}

void Append(Bytes& to, ByteView more) { to.insert(to.end(), more.begin(), more.end()); }

// Distinct frequencies reveal swapped channels. With the LFE at index 3, channels 0, 1, 3 and 4
// get 443, 720, 61 and 1551 Hz.
double ToneFrequency(const PcmFormat& format, int channel) {
  const uint32_t mask = format.Normalized().ChannelMask;
  const bool isLfe = HasSpeaker(mask, Speaker::LFE) && channel == ChannelOf(mask, Speaker::LFE);
  return isLfe ? 61 : 443 + 277 * channel;
}

Samples Tones(const PcmFormat& format, size_t frames, double level) {
  return Sines(format, frames, level, [&](int channel) { return ToneFrequency(format, channel); });
}

Samples Tone(const PcmFormat& format, size_t frames, double frequency, double level) {
  return Sines(format, frames, level, [&](int) { return frequency; });
}

Bytes Noise(size_t size, uint32_t seed) {
  // The standard fixes this generator's sequence, so a seed gives the same bytes on every
  // platform.
  std::mt19937 generator(seed);
  Bytes bytes(size);
  std::ranges::generate(bytes, [&] { return static_cast<uint8_t>(generator()); });
  return bytes;
}

Samples OneChannel(SampleView samples, int channels, int channel) {
  Samples one;
  // `channels` must be positive, or the index never advances.
  for (size_t i = channel; i < samples.size(); i += channels) one.push_back(samples[i]);
  return one;
}

// In sample units, not as a share of full scale: 3 and -3 give 3.
double Rms(SampleView samples) {
  double energy = 0;
  for (const double sample : samples) energy += sample * sample;
  return samples.empty() ? 0 : std::sqrt(energy / static_cast<double>(samples.size()));
}

// Correlates the samples with a rotating unit vector. Taking the magnitude discards the phase, so
// a delay in the signal hardly matters. A sine of amplitude 0.4 averages to about 0.2 here, hence
// the factor 2; the result is closest over whole cycles.
double ToneLevel(SampleView samples, int sampleRate, double frequency) {
  std::complex<double> sum;
  for (size_t i = 0; i < samples.size(); ++i) {
    sum += std::polar(1.0, Phase(frequency, sampleRate, i)) * (samples[i] / FullScale);
  }
  return samples.empty() ? 0 : 2 * std::abs(sum) / static_cast<double>(samples.size());
}

double Snr(SampleView reference, SampleView actual) {
  const size_t count = std::min(reference.size(), actual.size());
  if (count == 0) return 0;
  double signal = 0;
  double noise = 0;
  for (size_t i = 0; i < count; ++i) {
    // The subtraction is done in int, so even opposite extremes do not overflow.
    const double error = actual[i] - reference[i];
    signal += static_cast<double>(reference[i]) * reference[i];
    noise += error * error;
  }
  // Reference 100, -100 against 99, -99 has signal 20000 and noise 2, thus 40 dB. Testing the
  // noise first makes two equal silences infinite instead of 0 / 0.
  return noise == 0 ? std::numeric_limits<double>::infinity() : 10 * std::log10(signal / noise);
}

int MaxDifference(SampleView reference, SampleView actual) {
  int largest = 0;
  for (size_t i = 0; i < std::min(reference.size(), actual.size()); ++i) {
    largest = std::max(largest, std::abs(actual[i] - reference[i]));
  }
  return largest;
}

size_t FindDelay(SampleView reference, SampleView actual, int channels, size_t maxDelay) {
  // Counts samples over all channels, so 8192 is 4096 stereo frames. A short opening keeps the
  // search cheap, as each lag compares all of it.
  const SampleView opening = reference.first(std::min<size_t>(reference.size(), 8192));
  size_t bestDelay = 0;
  double bestSnr = -std::numeric_limits<double>::infinity();
  for (size_t delay = 0; delay <= maxDelay; ++delay) {
    // Stops once the opening no longer fits whole, so every lag is judged over the same length. If
    // not even lag 0 fits, the result is 0.
    if (delay * channels + opening.size() > actual.size()) break;
    const double snr = Snr(opening, actual.subspan(delay * channels));
    // The strict comparison keeps the smallest of equally good lags.
    if (snr > bestSnr) {
      bestSnr = snr;
      bestDelay = delay;
    }
  }
  return bestDelay;
}

}  // namespace tonvert::test
