// What the converter offers for MP3 alone.

#include <gtest/gtest.h>
#include <tonvert4/host.h>

#include "tests/converter/test_converter.h"
#include "tests/support/codec_checks.h"

namespace tonvert::test {
namespace {

const Wave OneSecond = PcmWave(CdFormat, Tones(CdFormat, 44100));

Wave ToMp3(TestConverter& converter) {
  converter.Init(CodecType::Mp3);
  return converter.ConvertStream(OneSecond);
}

TEST(Mp3, StatesTheRateThatTheEncoderChose) {
  TestConverter converter;
  converter->SetFormatMP3(44100, 32000, 3);
  const Wave stream = ToMp3(converter);
  EXPECT_EQ(stream.Format.SampleRate(), 16000);
  EXPECT_EQ(stream.Format.nChannels, 2);
  EXPECT_EQ(converter.Output().SampleRate, 16000);
  EXPECT_NEAR(converter.Output().Duration, 1000, 50);
  EXPECT_NEAR(ToPcm({16000, 2}).ConvertStream(stream).Data.size() / 4.0, 17000, 1000);
}

TEST(Mp3, CountsDamagedFrames) {
  TestConverter encoder;
  encoder->SetFormatMP3(44100, 128000, 2);
  const Wave stream = ToMp3(encoder);
  TestConverter decoder = ToPcm(CdFormat);
  decoder.ConvertStream({stream.Format, Damaged(stream.Data)});
  EXPECT_NEAR(decoder.GetInteger("DecoderErrorFrames"), 2, 1);
}

TEST(Mp3, WritesTheVbrHeaderIntoTheFinishedFile) {
  TestConverter converter;
  ComPtr<IMp3EncoderSettings> settings;
  ASSERT_EQ(CreateInstance(CLSID_Mp3EncoderSettings, settings), S_OK);
  settings->put_VbrMethod(3);
  converter->SetFormatAudio(settings.Get());

  const TempDir dir;
  WriteBytes(dir / "vbr.mp3", ToMp3(converter).Data);
  converter.SetText("WriteMpeg3VbrHeader", (dir / "vbr.mp3").string());
  EXPECT_TRUE(StartsWith(ByteView(ReadBytes(dir / "vbr.mp3")).subspan(36), "Xing"));
}

// The host may set up its next conversion before it has closed the MP3 file.
TEST(Mp3, WritesTheVbrHeaderAfterAnotherTypeIsSetUp) {
  TestConverter converter;
  ComPtr<IMp3EncoderSettings> settings;
  ASSERT_EQ(CreateInstance(CLSID_Mp3EncoderSettings, settings), S_OK);
  settings->put_VbrMethod(3);
  converter->SetFormatAudio(settings.Get());

  const TempDir dir;
  WriteBytes(dir / "vbr.mp3", ToMp3(converter).Data);
  converter.Init(CodecType::Pcm);
  converter.SetText("WriteMpeg3VbrHeader", (dir / "vbr.mp3").string());
  EXPECT_TRUE(StartsWith(ByteView(ReadBytes(dir / "vbr.mp3")).subspan(36), "Xing"));
}

}  // namespace
}  // namespace tonvert::test
