/*
 * Checks the high-quality resampler through the whole PCM conversion, for sound, length, channel
 * separation and overload. HighQuality builds a prepared conversion and then switches the
 * resampler over. Results must hold for different block sizes, since the filter carries samples
 * from one block to the next.
 */
#include "pcm/audio_resample.h"

#include <gtest/gtest.h>

#include "tests/pcm/conversion.h"

namespace tonvert::test {
namespace {

constexpr PcmFormat Stereo48 = {48000, 2};

Conversion HighQuality(const PcmFormat& input, const PcmFormat& output) {
  Conversion conversion(input, output, PCM_CODEC::CAudioResample::Create);
  conversion.Resampling().SetHighQuality(true);
  return conversion;
}

TEST(AudioResample, KeepsAToneCleanAndInTime) {
  const Samples ideal = Tone(Stereo48, 48000, 1000, 0.9);
  for (const size_t blockFrames : {size_t{1}, size_t{1152}, WholeStream}) {
    const Samples output =
        HighQuality(CdFormat, Stereo48).Stream(Tone(CdFormat, 44100, 1000, 0.9), blockFrames);
    ASSERT_NEAR(output.size() / 2.0, 48000, 2);

    // The tone's abrupt ends are not band-limited.
    const auto middle = [](SampleView samples) { return samples.subspan(200, 95600); };
    EXPECT_GT(Snr(middle(ideal), middle(output)), 70) << blockFrames;
  }
}

TEST(AudioResample, KeepsTheLengthOfEveryStream) {
  for (const auto& [in, out] :
       {std::pair{44100, 8000}, {8000, 96000}, {25600, 100}, {100, 25600}}) {
    Conversion conversion = HighQuality({in, 2}, {out, 2});
    for (const size_t blockFrames : {size_t{777}, WholeStream}) {
      for (const size_t frames : {1, 10, in < 1000 ? 500 : 50000, 0}) {
        const Samples output = conversion.Stream(Tones({in, 2}, frames), blockFrames);
        // The length is rounded up: 10 frames from 44100 to 8000 are 1.8 and give 2, and 0 frames
        // give 0. One conversion serves all these streams, so Flush must leave it ready for the
        // next.
        EXPECT_EQ(output.size() / 2, (uint64_t{frames} * out + in - 1) / in) << in;
      }
    }
  }
}

TEST(AudioResample, KeepsChannelsApartAtEveryDepth) {
  const PcmFormat format = {44100, 3};
  for (const int bits : {8, 16, 24, 32}) {
    const Bytes input = Conversion(format, {44100, 3, bits}).Stream(ToBytes(Tones(format, 4410)));
    const Bytes resampled = HighQuality({44100, 3, bits}, {22050, 3, bits}).Stream(input);
    const Samples output = ToSamples(Conversion({22050, 3, bits}, {22050, 3}).Stream(resampled));
    // 4410 frames become about 2205. Comparing 2150 leaves out the abrupt end.
    EXPECT_GT(Snr(Tones({22050, 3}, 2150), output), 30) << bits;
  }
}

TEST(AudioResample, TurnsAnOverloadedChannelDownUntilPrepare) {
  Samples step;
  for (int i = 0; i < 1000; ++i) {
    step.insert(step.end(), {10000, int16_t(i < 500 ? -32768 : 32767)});
  }
  const Samples steady(2000, 10000);
  Conversion conversion = HighQuality(CdFormat, Stereo48);

  // The jump between the extremes overshoots in the filter, so the right channel is turned down to
  // peak just below full scale. Compared with zeros, MaxDifference gives that peak. The lower gain
  // outlasts the Flush at the end of Stream: sample 1001, on the right, stays below 9000 while
  // 1000, on the left, is unchanged.
  EXPECT_NEAR(MaxDifference(Samples(1100), OneChannel(conversion.Stream(step), 2, 1)), 32762, 1);
  const Samples afterwards = conversion.Stream(steady);
  EXPECT_NEAR(afterwards[1000], 10000, 5);
  EXPECT_LT(afterwards[1001], 9000);
  conversion.Prepare();
  EXPECT_NEAR(conversion.Stream(steady)[1001], 10000, 5);
}

TEST(AudioResample, LosesNoFramesWhenSwitchedInMidStream) {
  Conversion conversion = HighQuality(CdFormat, Stereo48);
  size_t samples = 0;
  for (const bool highQuality : {true, false, true, false}) {
    conversion.Resampling().SetHighQuality(highQuality);
    samples += conversion.Block(Tones(CdFormat, 441)).size();
  }
  // Blocks count in samples, but Flush returns bytes, so these are halved first. Each 441 frames
  // should give 480.
  EXPECT_NEAR((samples + conversion.Flush().size() / 2.0) / 2, 4 * 480, 2);
}

TEST(AudioResample, DrainsThroughTheMixerOnEitherSide) {
  const PcmFormat surround48 = {48000, 6};
  // Two channels are mixed up to six, and seven down to six.
  for (const PcmFormat& format : {CdFormat, PcmFormat{44100, 7}}) {
    const Samples output = HighQuality(format, surround48).Stream(Tones(format, 8820), 1000);
    EXPECT_NEAR(output.size() / 6.0, 9600, 2);
  }
}

TEST(AudioResample, LeavesRatesTooFarApartToTheLinearResampler) {
  for (const auto& [in, out] : {std::pair{INT32_MAX, 1}, {1, 257}}) {
    const Samples input = Tones(Mono, 100);
    // A conversion without a resampler factory gives the linear result to compare with. The ratio
    // of 257 is just above the 256 between 25600 and 100 in the length test.
    EXPECT_EQ(HighQuality({in, 1}, {out, 1}).Stream(input),
              Conversion({in, 1}, {out, 1}).Stream(input));
  }
}

}  // namespace
}  // namespace tonvert::test
