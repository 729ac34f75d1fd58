// What the converter offers for MP3 alone.

#include <gtest/gtest.h>
#include <tonvert4/host.h>

#include "tests/converter/test_converter.h"
#include "tests/support/codec_checks.h"

namespace tonvert::test {
namespace {

const Wave OneSecond = PcmWave(CdFormat, Tones(CdFormat, 44100));

// The settings must already be stored in the converter, since Init sets up the encoder from them.
Wave ToMp3(TestConverter& converter) {
  converter.Init(CodecType::Mp3);
  return converter.ConvertStream(OneSecond);
}

TEST(Mp3, StatesTheRateThatTheEncoderChose) {
  TestConverter converter;
  converter->SetFormatMP3(44100, 32000, 3);
  const Wave stream = ToMp3(converter);
  // At 32000 bit/s the encoder lowers the rate from 44100 to 16000 Hz, and both the stream's
  // header and the output description must say so.
  EXPECT_EQ(stream.Format.SampleRate(), 16000);
  EXPECT_EQ(stream.Format.nChannels, 2);
  EXPECT_EQ(converter.Output().SampleRate, 16000);
  EXPECT_NEAR(converter.Output().Duration, 1000, 50);
  // A stereo frame takes 4 bytes. One second is 16000 frames, and the expected 17000 leaves room
  // for the codec's delay and padding.
  EXPECT_NEAR(ToPcm({16000, 2}).ConvertStream(stream).Data.size() / 4.0, 17000, 1000);
}

TEST(Mp3, CountsDamagedFrames) {
  TestConverter encoder;
  encoder->SetFormatMP3(44100, 128000, 2);
  const Wave stream = ToMp3(encoder);
  TestConverter decoder = ToPcm(CdFormat);
  decoder.ConvertStream({stream.Format, Damaged(stream.Data)});
  // The tolerance admits one to three counted errors, as the exact number depends on where the
  // damage meets the frames.
  EXPECT_NEAR(decoder.GetInteger("DecoderErrorFrames"), 2, 1);
}

TEST(Mp3, WritesTheVbrHeaderIntoTheFinishedFile) {
  // The host may set up its next conversion before it has closed the MP3 file.
  for (const bool nextSetUpFirst : {false, true}) {
    SCOPED_TRACE(nextSetUpFirst ? "after PCM is set up" : "straight after the stream");
    TestConverter converter;
    ComPtr<IMp3EncoderSettings> settings;
    ASSERT_EQ(CreateInstance(CLSID_Mp3EncoderSettings, settings), S_OK);
    settings->put_VbrMethod(3);
    converter->SetFormatAudio(settings.Get());

    const TempDir dir;
    WriteBytes(dir / "vbr.mp3", ToMp3(converter).Data);
    // Another Init must not make the converter forget the figures of the finished MP3 stream,
    // which the header is written from.
    if (nextSetUpFirst) converter.Init(CodecType::Pcm);
    converter.SetText("WriteMpeg3VbrHeader", (dir / "vbr.mp3").string());
    // In an MPEG-1 stereo frame, the 4-byte header and 32 bytes of side information come first, so
    // the tag starts at byte 36.
    EXPECT_TRUE(StartsWith(ByteView(ReadBytes(dir / "vbr.mp3")).subspan(36), "Xing"));
  }
}

// What follows InitConverter may be another file, of any layer, rate and channels, which a decoder
// that expected the old stream's would skip.
TEST(Mp3, InitConverterLeavesTheDecoderOpenToAnotherFile) {
  TestConverter mp3;
  TestConverter converter = ToPcm(CdFormat);
  // Convert, unlike ConvertStream, does not end the stream, so Init meets a decoder that is still
  // in the middle of the first file.
  converter.Convert(ToMp3(mp3));
  EXPECT_EQ(converter.GetText("InputArrayFormatString"), "MPEG 1 Layer 3");

  TestConverter mp2;
  mp2->SetFormatMP2(22050, 64, 1);
  mp2.Init(CodecType::Mp2);
  const Wave layer2 = mp2.ConvertStream(PcmWave({22050, 1}, Tones({22050, 1}, 22050)));

  converter.Init();
  EXPECT_EQ(converter.GetText("InputArrayFormatString"), "MPEG");
  EXPECT_EQ(converter.Input().SampleRate, 0);
  // The header claims 44100 Hz stereo although the data is 22050 Hz mono of layer 2, so the
  // decoder must go by the frames. One second of it comes out as about 44100 frames.
  const Wave decoded = converter.ConvertStream({{WaveTag::Mp3, 2, 44100}, layer2.Data});
  EXPECT_EQ(converter.GetText("InputArrayFormatString"), "MPEG Layer 2");
  EXPECT_NEAR(decoded.Data.size() / 4.0, 44100, 2000);
}

}  // namespace
}  // namespace tonvert::test
