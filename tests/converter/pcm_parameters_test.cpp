// The named parameters of the PCM conversion, each shown to act through the COM interface.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/converter/test_converter.h"

namespace tonvert::test {
namespace {

// At 8000 Hz a millisecond is 8 frames, which is how the delays below turn into sample counts: 50
// ms is 400 frames.
constexpr PcmFormat Mono = {8000, 1};
constexpr PcmFormat Stereo = {8000, 2};
constexpr PcmFormat Surround = {8000, 6};
// Gains are passed as decibels plus this offset, so -6 dB is sent as 86.
constexpr int32_t GainOffset = 92;

// A converter from one PCM format to another, and signals to try it with.
class Bench : public TestConverter {
 public:
  // The base class is built by ToPcm and is already initialised for the target format; the source
  // format is first seen with the first chunk.
  Bench(const PcmFormat& from, const PcmFormat& to)
      : TestConverter(ToPcm(to)), m_From(from), m_To(to) {}

  // One channel of a new stream's output.
  Samples Run(ByteView input, int channel = 0) {
    // Starting over makes parameters set since the last run count, and keeps delay lines and
    // filters from carrying over between runs.
    Init();
    const Wave output = ConvertStream({WaveFormat::FromPcm(m_From), ToBytes(input)});
    return OneChannel(ToSamples(output.Data), m_To.Channels, channel);
  }

  Samples RunTone(double frequency, int channel = 0) {
    return Run(ToBytes(Tone(m_From, m_From.SampleRate, frequency)), channel);
  }

  // A steady input of 1000: what it comes out as, and how many frames late.
  Samples RunSteady(int channel) {
    return Run(ToBytes(Samples(1000 * m_From.Channels, 1000)), channel);
  }
  // The last sample is read because a delayed channel begins with zeros and has reached its steady
  // value by then.
  int Level(int channel) { return RunSteady(channel).back(); }
  // The input holds no zeros, so each zero in the output is a frame of delay. This works for
  // delays shorter than the 1000 frames of input.
  ptrdiff_t Delay(int channel) { return std::ranges::count(RunSteady(channel), 0); }

 private:
  PcmFormat m_From;
  PcmFormat m_To;
};

// Doubling the rate of a 3000 Hz tone from 8000 Hz leaves an image at 8000 - 3000 = 5000 Hz, which
// the low pass has to remove.
TEST(PcmParameters, AutoRestartResamplingBringsTheLowPass) {
  Bench bench(Mono, {16000, 1});
  EXPECT_LT(ToneLevel(bench.RunTone(3000), 16000, 5000), 0.003);
  bench.SetFlag("AutoRestartResampling", false);
  EXPECT_GT(ToneLevel(bench.RunTone(3000), 16000, 5000), 0.1);
}

// A 7000 Hz tone can't exist at 8000 Hz and folds down to 8000 - 7000 = 1000 Hz unless it is
// filtered out first.
TEST(PcmParameters, HighQualityResamplingRemovesAliases) {
  Bench bench({16000, 1}, Mono);
  const Samples linear = bench.RunTone(7000);
  EXPECT_GT(ToneLevel(linear, 8000, 1000), 0.39);
  bench.SetFlag("HighQualityResampling", true);
#if TONVERT_WITH_LIBRARIES
  EXPECT_LT(ToneLevel(bench.RunTone(7000), 8000, 1000), 0.001);
#else
  // Without the libraries the flag is accepted but changes nothing.
  EXPECT_EQ(bench.RunTone(7000), linear);
#endif
}

TEST(PcmParameters, EachDitherAndShapingTypeGivesItsOwnNoise) {
  const Bytes input = Noise(3000);
  Bench bench({8000, 1, 24}, Mono);
  const Samples plain = bench.Run(input);
  std::set<Samples> outputs = {plain};

  bench.SetFlag("DitheringEnabled", true);
  const Samples byDefault = bench.Run(input);
  // The order ends at type 1 on purpose: the comparison after the loop then shows that type 1 is
  // also the default.
  for (const int32_t type : {4, 3, 2, 1}) {
    bench.SetInteger("DitheringType", type);
    outputs.insert(bench.Run(input));
  }
  EXPECT_EQ(bench.Run(input), byDefault);
  // This also switches dithering off for the shaping runs below, so that they are tried on their
  // own.
  bench.SetInteger("DitheringEnabled", 1);  // only VARIANT_TRUE is true
  EXPECT_EQ(bench.Run(input), plain);

  bench.SetFlag("DitheringNoiseShapingEnabled", true);
  for (const int32_t type : {1, 2}) {
    bench.SetInteger("DitheringNoiseShapingType", type);
    outputs.insert(bench.Run(input));
  }
  // One plain output, four dithers and two shapings make seven; any two that were equal would
  // shrink the set.
  EXPECT_EQ(outputs.size(), 7u);
}

TEST(PcmParameters, DitheringActsFromTheNextChunkAndItsTypeFromTheNextPreparation) {
  const Wave silence = {WaveFormat::FromPcm({8000, 1, 24}), Bytes(3000)};
  TestConverter converter = ToPcm(Mono);
  // Type 2 is set after ToPcm has called Init but before the first chunk, and it is the type still
  // at work in the second Convert. Type 1, set after the first chunk, has to wait for the next
  // Init.
  converter.SetInteger("DitheringType", 2);
  EXPECT_EQ(Rms(ToSamples(converter.Convert(silence).Data)), 0);

  // Unlike Gaussian noise, triangular noise is too weak to move a sample that needs no rounding.
  converter.SetFlag("DitheringEnabled", true);
  converter.SetInteger("DitheringType", 1);
  EXPECT_GT(Rms(ToSamples(converter.Convert(silence).Data)), 0.4);
  converter.Init();
  EXPECT_EQ(Rms(ToSamples(converter.Convert(silence).Data)), 0);
}

TEST(PcmParameters, Gains) {
  Bench bench(Stereo, Surround);
  bench.SetPair("ChannelsConfigDbGain", 0x2, GainOffset - 6);
  // Names are case-sensitive. This one is answered with S_OK yet has no effect, so channel 0 stays
  // at 1000.
  bench.SetPair("channelsconfigdbgain", 0x1, GainOffset - 6);
  EXPECT_EQ(bench.Level(0), 1000);
  // -6 dB is a factor of 0.5012, and the fraction is dropped: 1000 becomes 501. Likewise +2 dB
  // gives 1258 for preset 1 below.
  EXPECT_EQ(bench.Level(1), 501);

  for (const auto& [preset, front] : {std::pair{1, 1258}, {-1, 1000}, {3, 707}, {99, 891}}) {
    bench.SetInteger("ChannelsConfigDbGainPreset", preset);
    EXPECT_EQ(bench.Level(1), front) << preset;
  }
  // Preset 99 is still in force from the loop. The factor 0.178 is -15 dB, applied to a tone whose
  // level is 0.4.
  EXPECT_NEAR(ToneLevel(bench.RunTone(100, 3), 8000, 100), 0.4 * 0.178, 0.001);
  bench.SetFlag("ChannelsConfigDbGainEnabled", false);
  EXPECT_EQ(bench.Level(1), 1000);
}

TEST(PcmParameters, Delays) {
  Bench bench(Surround, Surround);
  bench.SetPair("ChannelsConfigDelayTime", 0x2, 50);
  // The delay is stored but has no effect until calibration is enabled.
  EXPECT_EQ(bench.Delay(1), 0);
  bench.SetFlag("SetCalibrateEnabled", true);
  EXPECT_EQ(bench.Delay(1), 400);
  bench.SetFlag("ChannelsConfigDelayEnabled", false);
  EXPECT_EQ(bench.Delay(1), 0);

  // Delays were just switched off, so choosing a preset turns them on again. Preset 2 gives 160 /
  // 8 = 20 ms. Preset 0 turns them off without forgetting preset 4, whose 320 frames return once
  // the flag is set.
  for (const auto& [preset, back] : {std::pair{2, 160}, {-1, 80}, {4, 320}, {0, 0}}) {
    bench.SetInteger("ChannelsConfigDelayPreset", preset);
    EXPECT_EQ(bench.Delay(4), back) << preset;
  }
  bench.SetFlag("ChannelsConfigDelayEnabled", true);
  EXPECT_EQ(bench.Delay(4), 320);
}

TEST(PcmParameters, Calibration) {
  Bench bench(Stereo, Stereo);
  bench.SetPair("CalibratePosition", 100, -100);
  bench.SetPair("RoomWidthHeight", 30, 40);
  // Position and room size alone change nothing; they wait for the calibration flag.
  EXPECT_EQ(bench.Level(1), 1000);
  bench.SetFlag("SetCalibrateEnabled", true);
  EXPECT_NEAR(bench.Level(1), 1600, 1);
  EXPECT_EQ(bench.Delay(1), 266);  // 10 m nearer than the left speaker
}

TEST(PcmParameters, LfeSynthesis) {
  Bench bench(Stereo, Surround);
  const auto lfeLevel = [&] { return ToneLevel(bench.RunTone(150, 3), 8000, 150); };
  // Either flag alone silences the channel, so each is restored before the next is tried.
  for (const char* name : {"LFERedirectEnabled", "ChannelsConfigLFEEnabled"}) {
    EXPECT_NEAR(lfeLevel(), 0.4, 0.01);
    bench.SetFlag(name, false);
    EXPECT_EQ(lfeLevel(), 0);
    bench.SetFlag(name, true);
  }
  bench.SetInteger("ChannelsConfigLFEFrequency", 80);
  // The bounds are 0.0001 and 0.0019: above an 80 Hz limit the 150 Hz tone is weakened strongly
  // but not cut to nothing.
  EXPECT_NEAR(lfeLevel(), 0.001, 0.0009);
}

TEST(PcmParameters, Reverb) {
  Bench bench(Mono, Mono);
  // Counts the frames before the first reflection alters the steady input. With no reflection the
  // search reaches the end and gives the full 1000, as for preset 0; 640 frames are 80 ms.
  const auto dryFrames = [&] {
    const Samples output = bench.RunSteady(0);
    return std::ranges::find_if(output, [](int sample) { return sample != 1000; }) - output.begin();
  };
  bench.SetFlag("ChannelsConfigReverbEnabled", true);
  EXPECT_EQ(dryFrames(), 640);
  for (const auto& [preset, dry] : {std::pair{3, 240}, {0, 1000}, {-1, 240}}) {
    bench.SetInteger("ChannelsConfigReverbPreset", preset);
    EXPECT_EQ(dryFrames(), dry) << preset;
  }
}

TEST(PcmParameters, AsIsActsFromTheNextChunk) {
  const Wave chunk = PcmWave(Stereo, Samples{1000, 0});
  TestConverter converter = ToPcm({8000, 4});
  EXPECT_EQ(ToSamples(converter.Convert(chunk).Data), (Samples{1000, 0, 1122, -561}));
  // No Init follows, so the flag has to reach a pipeline that is already running. The second pair
  // then repeats the input instead of being mixed from it.
  converter.SetFlag("ChannelsConfigAsIsEnabled", true);
  EXPECT_EQ(ToSamples(converter.Convert(chunk).Data), (Samples{1000, 0, 1000, 0}));
}

}  // namespace
}  // namespace tonvert::test
