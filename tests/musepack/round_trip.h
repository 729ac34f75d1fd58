#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "musepack/decoder/mpc_decoder.h"
#include "musepack/encoder/mpc_encoder.h"
#include "tests/support/codec_driver.h"

namespace tonvert::test {

inline constexpr std::array<float, 4> MusepackQualities = {0, 2.5, 5, 10};

struct RoundTrip {
  Bytes Stream;
  Samples Output;  // as long as the input
};

// Expects that no sample is missing, and that less than two frames are added.
inline RoundTrip ThroughMusepack(SampleView input, float quality) {
  MPC_ENCODER::CMpcEncoder encoder({.Quality = quality});
  MPC_DECODER::CMpcDecoder decoder;
  Bytes stream = EncodeStream(encoder, input);
  Samples output = DecodeStream(decoder, stream).Pcm16();
  EXPECT_GE(output.size(), input.size());
  EXPECT_LT(output.size(), input.size() + 2 * MPC::FrameSamples * MPC::ChannelCount);
  output.resize(input.size());
  return {std::move(stream), std::move(output)};
}

// In dB.
inline double LevelChange(SampleView input, SampleView output) {
  return 20 * std::log10(Rms(output) / Rms(input));
}

// At each of MusepackQualities: at least its `minSnr`, and more of both size and SNR than at the
// one before. From quality 5 up the input's level, less the `inaudibleDb` that quality 5 leaves
// out.
inline void ExpectFaithfulRoundTrips(SampleView input, const std::array<double, 4>& minSnr,
                                     double inaudibleDb = 0) {
  size_t lastSize = 0;
  double lastSnr = -INFINITY;
  for (size_t i = 0; i < MusepackQualities.size(); ++i) {
    const float quality = MusepackQualities[i];
    SCOPED_TRACE(testing::Message() << "quality " << quality);
    const RoundTrip trip = ThroughMusepack(input, quality);
    const double snr = Snr(input, trip.Output);
    EXPECT_GT(snr, std::max(minSnr[i], lastSnr));
    EXPECT_GT(trip.Stream.size(), lastSize);
    if (quality >= 5) {
      EXPECT_NEAR(LevelChange(input, trip.Output), quality == 5 ? -inaudibleDb : 0, 0.2);
    }
    lastSize = trip.Stream.size();
    lastSnr = snr;
  }
}

}  // namespace tonvert::test
