// Test signals, and measurements of them. Samples are interleaved.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/bytes.h"
#include "core/pcm_format.h"

namespace tonvert::test {

using Bytes = std::vector<uint8_t>;
using Samples = std::vector<int16_t>;
using SampleView = std::span<const int16_t>;

inline Bytes ToBytes(ByteView bytes) { return {bytes.begin(), bytes.end()}; }
inline Bytes ToBytes(SampleView samples) { return ToBytes(AsBytes(samples)); }
Samples ToSamples(ByteView pcm);

void Append(Bytes& to, ByteView more);
Bytes Join(std::initializer_list<ByteView> parts);

// The frequency that Tones gives a channel. An LFE channel gets one that survives its low-pass.
double ToneFrequency(const PcmFormat& format, int channel);

// Sines at `level` of full scale, of a different frequency in each channel.
Samples Tones(const PcmFormat& format, size_t frames, double level = 0.4);

// The same sine in every channel.
Samples Tone(const PcmFormat& format, size_t frames, double frequency, double level = 0.4);

// Reproducible white noise over all values: bad data, or PCM of any depth.
Bytes Noise(size_t size, uint32_t seed = 1);

Samples OneChannel(SampleView samples, int channels, int channel);

double Rms(SampleView samples);

// The amplitude, as a share of full scale, of the sine at `frequency` in one channel's samples.
double ToneLevel(SampleView samples, int sampleRate, double frequency);

// In dB, over the length that both have; infinite where they are equal.
double Snr(SampleView reference, SampleView actual);

// The largest difference over the length that both have.
int MaxDifference(SampleView reference, SampleView actual);

// How many sample frames `actual` lags behind `reference`: the lag up to `maxDelay` that fits best.
size_t FindDelay(SampleView reference, SampleView actual, int channels, size_t maxDelay);

}  // namespace tonvert::test
