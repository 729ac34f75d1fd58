// The PCM conversion, one stage at a time.
#include "bench/workload.h"
#include "pcm/pcm_convert.h"

namespace tonvert::bench {
namespace {

using PCM_CODEC::CPcmConvert;

constexpr PcmFormat Deep = {44100, 2, 24};
// The 0 is the channel mask, given to reach the float flag behind it.
constexpr PcmFormat Float = {44100, 2, 32, 0, true};
constexpr PcmFormat Mono = {44100, 1};
constexpr PcmFormat Surround = {44100, 6};
constexpr PcmFormat Film = {48000, 2};

void Plain(CPcmConvert&) {}
void Dithered(CPcmConvert& convert) { convert.Dither().SetEnabled(true); }
void WithReverb(CPcmConvert& convert) { convert.Mixer().SetReverbEnabled(true); }

void Shaped(CPcmConvert& convert) {
  Dithered(convert);
  convert.Dither().SetNoiseShapingEnabled(true);
}

// `setUp` switches on the options to be measured before the formats are set and Prepare is called.
// One converter and one input serve all rounds, so that making them is not timed.
void Convert(benchmark::State& state, const PcmFormat& from, const PcmFormat& to,
             void (*setUp)(CPcmConvert&)) {
  CPcmConvert convert;
  setUp(convert);
  convert.SetInputFormat(from);
  convert.SetOutputFormat(to);
  convert.Prepare();
  const auto pcm = OneSecond(from);
  convert.Convert(pcm);  // makes the tables
  // The pointer is enough for Measure: DoNotOptimize makes it escape, and ClobberMemory then
  // forces the samples behind it to be written.
  Measure(state, [&] { return convert.Convert(pcm).data(); });
}

BENCHMARK_CAPTURE(Convert, FromFloat, Float, CdFormat, Plain);
BENCHMARK_CAPTURE(Convert, MoreBits, CdFormat, Deep, Plain);
// This pair of formats runs three times, plain, dithered and shaped. As Shaped includes the
// dither, the differences between the three show what each step costs.
BENCHMARK_CAPTURE(Convert, FewerBits, Deep, CdFormat, Plain);
BENCHMARK_CAPTURE(Convert, Dither, Deep, CdFormat, Dithered);
BENCHMARK_CAPTURE(Convert, NoiseShaping, Deep, CdFormat, Shaped);
BENCHMARK_CAPTURE(Convert, Upsampling, CdFormat, Film, Plain);
BENCHMARK_CAPTURE(Convert, Downsampling, Film, CdFormat, Plain);
BENCHMARK_CAPTURE(Convert, StereoToMono, CdFormat, Mono, Plain);
BENCHMARK_CAPTURE(Convert, SurroundToStereo, Surround, CdFormat, Plain);
BENCHMARK_CAPTURE(Convert, StereoToSurround, CdFormat, Surround, Plain);
BENCHMARK_CAPTURE(Convert, Reverb, CdFormat, CdFormat, WithReverb);

}  // namespace
}  // namespace tonvert::bench
