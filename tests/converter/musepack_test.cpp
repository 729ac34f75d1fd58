/*
 * Checks that a Musepack encoder begins each stream from the same state, and that it writes 44100
 * Hz stereo even when 22050 Hz mono is requested.
 */
#include <gtest/gtest.h>

#include "tests/converter/test_converter.h"

namespace tonvert::test {
namespace {

TEST(MusepackConversion, EveryStreamStartsAfresh) {
  const Wave pcm = PcmWave(CdFormat, Tones(CdFormat, 20000));
  TestConverter encoder;
  encoder->SetFormatMPC(44100, 2, 5);
  encoder.Init();
  const Bytes first = encoder.ConvertStream(pcm).Data;
  EXPECT_TRUE(encoder.ConvertStream(pcm).Data == first);
  // Convert without End leaves a stream open, so the Init that follows has to discard it, or its
  // samples would lead the next output.
  encoder.Convert(pcm);
  encoder.Init();
  EXPECT_TRUE(encoder.ConvertStream(pcm).Data == first);
}

TEST(MusepackConversion, Codes44100HzStereoWhateverIsAskedFor) {
  const PcmFormat format = {22050, 1};
  TestConverter encoder;
  encoder->SetFormatMPC(format.SampleRate, format.Channels, 5);
  encoder.Init();
  const Wave stream = encoder.ConvertStream(PcmWave(format, Tone(format, 11025, 1000)));
  EXPECT_EQ(stream.Format.SampleRate(), 44100);
  EXPECT_EQ(stream.Format.nChannels, 2);

  const Samples decoded = ToSamples(ToPcm(CdFormat).ConvertStream(stream).Data);
  EXPECT_GT(ToneLevel(OneChannel(decoded, 2, 1), 44100, 1000), 0.25);
}

}  // namespace
}  // namespace tonvert::test
