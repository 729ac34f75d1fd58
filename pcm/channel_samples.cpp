/*
 * Converts one channel of interleaved PCM to doubles and back. The format is resolved once per
 * call into a sample type and a channel count, which select a loop that steps from frame to frame.
 * Writing leaves the bytes of the other channels alone.
 */
#include "pcm/channel_samples.h"

#include "core/cpu.h"
#include "core/samples.h"
#include "pcm/stage.h"

namespace tonvert::PCM_CODEC {
namespace {

template <int Bits>
double LoadValue(Sample<Bits> sample, const uint8_t* from) {
  // Single bytes can be gathered by vector shuffles; a load of two and a load of one cannot.
  if constexpr (Bits == 24) return from[0] << 8 | from[1] << 16 | from[2] << 24;
  // The 24-bit case above fills the top of a 32-bit integer, which gives the sign: bytes 01 00 00
  // load as 256, and StoreValue shifts them back to 1.
  return sample.Load(from);
}

template <int Bits>
void StoreValue(Sample<Bits> sample, uint8_t* to, double value) {
  // Limiting has to precede the casts, as converting a double that the integer cannot hold is
  // undefined.
  const double limited = std::min(std::max(value, -FullScale(Bits) - 1), FullScale(Bits));
  if constexpr (Bits == 8) {
    // Eight-bit samples are unsigned with silence at 128, so 0 is stored as 128 and -0.5 as 127.
    to[0] = static_cast<uint8_t>(limited + 128);
  } else {
    sample.Store(to, static_cast<int32_t>(limited) >> (Bits == 24 ? 8 : 0));
  }
}

// The restrict qualifier promises that the PCM and the values do not overlap, which lets the loop
// be vectorized.
template <class SampleType, class Count>
void ReadValues(const uint8_t* __restrict pcm, Count channels, std::span<double> values) {
  for (size_t i = 0; i < values.size(); ++i) {
    values[i] = LoadValue(SampleType{}, pcm + i * channels * SampleType::Bytes);
  }
}

template <class SampleType, class Count>
void WriteValues(std::span<const double> values, Count channels, uint8_t* __restrict pcm) {
  for (size_t i = 0; i < values.size(); ++i) {
    StoreValue(SampleType{}, pcm + i * channels * SampleType::Bytes, values[i]);
  }
}

}  // namespace

void ReadChannel(const PcmFormat& format, const uint8_t* pcm, int channel,
                 std::span<double> values) {
  WithSampleType(format.BitsPerSample, [&]<class SampleType>(SampleType) {
    WithChannelCount(format.Channels, [&]<class Count>(Count channels) {
      // The start is moved to the channel's first sample: for channel 1 of 24-bit stereo, 3 bytes
      // in, then steps of 6.
      RunVectorized<ReadValues<SampleType, Count>>(pcm + channel * SampleType::Bytes, channels,
                                                   values);
    });
  });
}

void WriteChannel(const PcmFormat& format, std::span<const double> values, int channel,
                  uint8_t* pcm) {
  WithSampleType(format.BitsPerSample, [&]<class SampleType>(SampleType) {
    WithChannelCount(format.Channels, [&]<class Count>(Count channels) {
      RunVectorized<WriteValues<SampleType, Count>>(values, channels,
                                                    pcm + channel * SampleType::Bytes);
    });
  });
}

}  // namespace tonvert::PCM_CODEC
