/*
 * Checks formats that depend on an installed ACM driver. A toy driver is used for a round trip
 * through two converters, which must find it by the wave format alone; TrueSpeech without a driver
 * must be refused.
 */
#include <gtest/gtest.h>

#include "tests/codecs/acm/toy_driver.h"
#include "tests/converter/test_converter.h"

namespace tonvert::test {
namespace {

TEST(Acm, AFormatThatNoCodecOfOursClaimsGoesToAnInstalledDriver) {
  ToyDriver driver;
  TestConverter encoder;
  encoder.SetWaveFormat(ToyDriver::Coded);
  encoder.Init();
  EXPECT_EQ(encoder.Output().FormatString, "Toy \u00B58000 Hz,  Stereo, 160.00 kbps; ");

  const Wave coded = encoder.ConvertStream({WaveFormat::FromPcm(ToyDriver::Pcm), {1, 2, 3, 4, 5}});
  EXPECT_EQ(coded.Format, ToyDriver::Coded);

  TestConverter decoder = ToPcm(ToyDriver::Pcm);
  // Five bytes went in and eight come back, filled up with 0x80, the silence of unsigned 8-bit
  // PCM.
  EXPECT_EQ(decoder.ConvertStream(coded, 3).Data, (Bytes{1, 2, 3, 4, 5, 0x80, 0x80, 0x80}));
  EXPECT_EQ(decoder.GetText("InputArrayFormatString"), "Toy \u00B5");
}

TEST(Acm, TrueSpeechIsRefusedWithoutItsDriver) {
  TestConverter converter;
  // The setter succeeds, and the refusal comes with the initialization.
  EXPECT_EQ(converter->SetFormatDSP(), S_OK);
  EXPECT_EQ(converter.TryInit(), FileFormatError);
}

}  // namespace
}  // namespace tonvert::test
