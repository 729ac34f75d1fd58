/*
 * Checks the encoder's transforms against independent results: the fast transform against a direct
 * sum, and the analysis filter against the decoder's synthesis, which must give the input back
 * after a fixed delay.
 */
#include <gtest/gtest.h>

#include <complex>
#include <numbers>

#include "musepack/decoder/synthesis.h"
#include "musepack/encoder/analysis_filter.h"
#include "musepack/encoder/real_fft.h"
#include "tests/musepack/encoder/test_input.h"

namespace tonvert::test {
namespace {

using namespace MPC_ENCODER;

template <int Size>
void ExpectDirectTransform() {
  const Samples noise = ToSamples(Noise(2 * Size));
  std::array<float, Size> values;
  std::ranges::copy(noise, values.begin());
  const auto line = [&](int k) {
    std::complex<double> sum;
    for (int j = 0; j < Size; ++j) {
      sum += std::polar(1.0, 2 * std::numbers::pi * j * k / Size) * double{values[j]};
    }
    return sum;
  };
  const Spectrum<Size> spectrum = RealFft<Size>(values);
  // The lines of noise grow with the square root of the size, so the tolerance does too.
  const double tolerance = 1e-6 * Rms(noise) * std::sqrt(Size);
  for (int k = 0; k < Size / 2; ++k) {
    const std::complex<double> expected = line(k);
    ASSERT_NEAR(spectrum.Re[k], expected.real(), tolerance) << k << " of " << Size;
    ASSERT_NEAR(spectrum.Im[k], k == 0 ? line(Size / 2).real() : expected.imag(), tolerance)
        << k << " of " << Size;
  }
}

TEST(MusepackFft, MatchesTheDirectTransform) {
  ExpectDirectTransform<256>();
  ExpectDirectTransform<1024>();
  ExpectDirectTransform<2048>();
}

TEST(MusepackFilterbank, SynthesisUndoesAnalysis) {
  Samples input = ToSamples(Noise(4 * 10 * FrameSamples));
  // Leaves headroom, so that small filter errors do not clip at full scale.
  for (int16_t& sample : input) sample = static_cast<int16_t>(sample * 9 / 10);

  MPC_DECODER::SynthesisFilter synthesis;
  Samples output;
  for (const StereoWindow& window : InputWindows(input)) {
    MPC_DECODER::SubbandSamples rows;
    for (int c = 0; c < ChannelCount; ++c) {
      const SubbandSamples samples = AnalysisFilter(window[c]);
      for (int time = 0; time < BandSamples; ++time) {
        // The encoder orders samples by time and then band, the decoder by band with the two
        // channels interleaved.
        for (int band = 0; band < BandCount; ++band) rows[band][2 * time + c] = samples[time][band];
      }
    }
    MPC_DECODER::FramePcm pcm;
    synthesis.Synthesize(rows, pcm);
    output.insert(output.end(), pcm.begin(), pcm.end());
  }
  // The delay counts stereo frames, hence the 2. The input's last frames never leave the filter,
  // so the level is compared over the shorter length.
  const SampleView aligned = SampleView(output).subspan(2 * FilterbankDelay);
  EXPECT_GT(Snr(input, aligned), 80);
  EXPECT_NEAR(Rms(aligned) / Rms(SampleView(input).first(aligned.size())), 1, 1e-4);
}

}  // namespace
}  // namespace tonvert::test
