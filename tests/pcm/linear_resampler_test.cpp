/*
 * Checks the conversion between sample rates: linear interpolation, followed in some cases by a
 * low-pass filter against the images it leaves. Unfiltered gives the plain interpolation, which is
 * compared with an exact calculation and then serves as the reference for the filter tests. Much
 * depends on state kept between blocks, namely the position between two input frames, the last
 * frame and the filter's history, so the tests cut streams in different places and change formats
 * on the way.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "tests/pcm/conversion.h"

namespace tonvert::test {
namespace {

using testing::Each;

Conversion Unfiltered(const PcmFormat& input, int32_t outRate) {
  Conversion conversion(input, {outRate, input.Channels, input.BitsPerSample});
  // Without automatic restarts the image filter stays out, which leaves the bare interpolation.
  // The position then also lasts across Prepare.
  conversion.Resampling().SetAutoRestart(false);
  conversion.Prepare();
  return conversion;
}

// An output frame after the last input has to wait for the next block. From 22050 to 44100 Hz,
// 1000 frames give 1999 at first, and each later block also delivers the one held back. The
// thousand repeats would show a position that drifts.
TEST(LinearResampler, YieldsEveryFrameUpToTheLastInput) {
  const struct {
    int32_t In, Out;
    size_t Block, First, Later;
  } cases[] = {
      {22050, 44100, 1000, 1999, 2000}, {44100, 48000, 441, 479, 480}, {48000, 8000, 6, 1, 1}};
  for (const auto& [in, out, block, first, later] : cases) {
    Conversion conversion({in, 1}, {out, 1});
    EXPECT_EQ(conversion.Block(Samples(block)).size(), first);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(conversion.Block(Samples(block)).size(), later);
  }
}

TEST(LinearResampler, InterpolatesAtEveryDepthWhereverBlocksAreCut) {
  for (const int bits : {8, 16, 24, 32}) {
    for (const auto& [channels, in, out] :
         {std::array{1, 8000, 44100}, {2, 44100, 48000}, {3, 48000, 11025}}) {
      SCOPED_TRACE(testing::Message() << bits << " bits from " << in);
      const PcmFormat format = {in, channels, bits};
      const Bytes pcm = Noise(500 * format.FrameBytes());
      const Bytes whole = Unfiltered(format, out).Stream(pcm);
      EXPECT_EQ(Unfiltered(format, out).Stream(pcm, 1), whole);
      EXPECT_EQ(Unfiltered(format, out).Stream(pcm, 37), whole);

      const Values input = Unpack(bits, pcm);
      const Values output = Unpack(bits, whole);
      // The number of frames is rounded up: 500 frames from 8000 to 44100 Hz make 2756.25 and so
      // 2757.
      ASSERT_EQ(output.size(), (500u * out + in - 1) / in * channels);
      // Samples of 8 bits are stored with 128 as silence, and the loss of a thousandth acts on the
      // stored value, so it has to be taken off before 128 is subtracted again.
      const double offset = bits == 8 ? 128 : 0;
      for (size_t i = 0; i < output.size(); ++i) {
        // Measures the position in steps of 1 / out of an input frame, which keeps it exact. From
        // 8000 to 44100 Hz, frame 6 is at 48000 ticks: one whole frame and 3900 / 44100 of the
        // next.
        const size_t ticks = i / channels * in;
        const size_t before = ticks / out * channels + i % channels;
        const double fraction = static_cast<double>(ticks % out) / out;
        const bool isLast = before + channels >= input.size();  // whose level the end holds
        // At a fraction of 0 the following sample has no weight, so it is not looked up.
        const double after = fraction > 0 ? input[isLast ? before : before + channels] : 0;
        const double exact = std::lerp<double>(input[before], after, fraction);
        ASSERT_NEAR(output[i], (exact + offset) * 0.999 - offset, 1.001) << i;
      }
    }
  }
}

TEST(LinearResampler, TakesAThousandthOffTheLevel) {
  EXPECT_THAT(Conversion({48000, 1}, Mono).Stream(Samples(200, 1000)), Each(999));
  // 32767 * 0.999 is 32734.233, and the fraction is cut off.
  EXPECT_THAT(Conversion({48000, 1}, Mono).Stream(Samples(200, 32767)), Each(32734));
}

TEST(LinearResampler, GoesOnAcrossPrepareOnlyWithoutAutoRestart) {
  Conversion conversion = Unfiltered({8000, 1}, 16000);
  EXPECT_EQ(conversion.Block(Samples{1000}), (Samples{999}));
  conversion.Prepare();
  // The sample from before Prepare is still there: halfway from 1000 to 3000 lies 2000, less a
  // thousandth 1998.
  EXPECT_EQ(conversion.Block(Samples{3000}), (Samples{1998, 2997}));
  conversion.SetInputFormat({4000, 1});
  conversion.Prepare();
  // The new input rate makes four steps from 3000 to 7000, still starting from the old sample.
  EXPECT_EQ(conversion.Block(Samples{7000}), (Samples{3996, 4995, 5994, 6993}));
  conversion.Resampling().SetAutoRestart(true);
  conversion.Prepare();
  // With automatic restarts back on, 7000 is forgotten and the stream begins anew.
  EXPECT_EQ(conversion.Block(Samples{1000}), (Samples{999}));
}

TEST(ImageFilter, ActsOnLongEnough16BitBlocksThatRiseBy1000Hz) {
  // From 8000 Hz, 9000 is just enough of a rise and 8999 is not. The first block gives 49 output
  // frames for 25 at 16000 Hz, which stay unfiltered, and 50 for 36 at 11200 Hz, which do not.
  const struct {
    int32_t Bits, OutRate;
    size_t Frames;
    bool Filtered;
  } cases[] = {
      {16, 9000, 500, true},   {16, 8999, 500, false},   {16, 4000, 500, false},
      {24, 16000, 500, false}, {16, 16000, 25, false},   {16, 11200, 36, true},
      {16, 128000, 500, true}, {16, 192000, 500, false},  // this filter would pass next to nothing
  };
  for (const auto& [bits, outRate, frames, filtered] : cases) {
    const PcmFormat format = {8000, 2, bits};
    const Bytes pcm = Noise(frames * format.FrameBytes());
    const Bytes output = Conversion(format, {outRate, 2, bits}).Stream(pcm);
    EXPECT_EQ(output != Unfiltered(format, outRate).Stream(pcm), filtered) << outRate;
  }
}

TEST(ImageFilter, RemovesTheImagesOfTheRatesInUse) {
  Conversion conversion({32000, 1}, Mono);
  // Fills the filter with samples and with taps for another rate, neither of which may show in the
  // stream after Prepare.
  conversion.Stream(Samples(100, 10000));
  conversion.SetInputFormat({22050, 1});
  conversion.Prepare();
  const Samples tone = Tone({22050, 1}, 22050, 8000);
  const Samples filtered = conversion.Stream(tone, 1000);
  const Samples plain = Unfiltered({22050, 1}, 44100).Stream(tone);

  EXPECT_EQ(filtered, Conversion({22050, 1}, Mono).Stream(tone, 1000));
  EXPECT_NEAR(ToneLevel(filtered, 44100, 8000) / ToneLevel(plain, 44100, 8000), 1, 0.083);
  // Interpolating an 8000 Hz tone from 22050 Hz leaves an image at 22050 - 8000 = 14050 Hz. The
  // limits follow from the filter's ripple of 0.082 in the pass band and a fifth of it in the stop
  // band.
  EXPECT_LT(ToneLevel(filtered, 44100, 14050) / ToneLevel(plain, 44100, 14050), 0.017);
}

TEST(ImageFilter, ScalesDownOnlyTheChannelAndBlockThatWouldClip) {
  const auto square = [](int16_t left, int16_t right) {
    Samples samples;
    for (int i = 0; i < 500; ++i) {
      const int sign = i / 20 % 2 ? 1 : -1;
      samples.insert(samples.end(), {int16_t(sign * left), int16_t(sign * right)});
    }
    return samples;
  };
  Conversion loud({22050, 2}, CdFormat);
  Conversion quiet({22050, 2}, CdFormat);
  const Samples scaled = loud.Block(square(1000, 32767));
  // Against zeros the largest difference is the peak, which must come down to 32767 * 0.999. The
  // left channel must match a run in which nothing had to be scaled.
  EXPECT_EQ(MaxDifference(Samples(1000), OneChannel(scaled, 2, 1)), 32734);
  EXPECT_EQ(OneChannel(scaled, 2, 0), OneChannel(quiet.Block(square(1000, 1000)), 2, 0));

  loud.Block(square(1000, 1000));  // starts with the loud samples in the filter
  const Samples later = loud.Block(square(1000, 1000));
  // Both channels now get the same input, so their last samples differ if the right one is still
  // scaled down.
  EXPECT_EQ(later[later.size() - 1], later[later.size() - 2]);
}

TEST(ImageFilter, ScalesAnOverloadedBlockAsAWhole) {
  const Samples input = ToSamples(Noise(4000));
  const Samples interpolated = Unfiltered({22050, 1}, 44100).Block(input);
  PCM_CODEC::CFilter filter;
  filter.SetTaps(PCM_CODEC::CFilter::DesignLowPass(11025, 44100, 5).Taps);
  std::vector<float> filtered(interpolated.size());
  filter.Process(interpolated, filtered.data());
  const double peak = std::max(std::ranges::max(filtered), -std::ranges::min(filtered));
  // Makes sure that the filtered noise really goes over the limit, or the scaling below would not
  // be tested.
  ASSERT_GT(peak, 33000);

  Samples expected;
  // The factor brings the peak to 32767 * 0.999 and applies to the whole block, where clipping
  // would change the peaks alone.
  for (const double value : filtered) expected.push_back(int16_t(value * 32734.233 / peak));
  EXPECT_LE(MaxDifference(expected, Conversion({22050, 1}, Mono).Stream(input)), 1);
}

}  // namespace
}  // namespace tonvert::test
