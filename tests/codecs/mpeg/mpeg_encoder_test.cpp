/*
 * Checks what the MP3 and layer 2 encoders write: the format and bit rate they settle on, the bits
 * of the frame headers, the VBR header and the settings they refuse. Settings are mostly confirmed
 * by decoding the stream or reading its first bytes, not just by asking the encoder. A VBR header
 * can be written only after encoding, because it goes over a blank frame at the start of the
 * finished file.
 */
#include <gtest/gtest.h>

#include "core/format_error.h"
#include "tests/codecs/mpeg/mpeg_streams.h"
#include "tests/support/files.h"
#include "tests/support/silence.h"

namespace tonvert::test {
namespace {

TEST(Mp3Encoder, StatesWhatItReallyWrites) {
  // Input is the PCM that the encoder takes and Written is what its frames hold. They differ where
  // it resamples or mixes down: at 32 kbit/s, 44100 Hz becomes 16000 Hz. Bitrate is in kbit/s, so
  // 130 turning into 128 shows the choice of a permitted rate.
  const struct {
    Mp3EncoderParams Asked;
    PcmFormat Input;
    PcmFormat Written;
    int Bitrate;
  } cases[] = {
      {{}, CdFormat, CdFormat, 128},
      {{.Bitrate = 32, .LowPassFrequency = 0}, CdFormat, {16000, 2, 16, 3}, 32},
      {{.Bitrate = 130}, CdFormat, CdFormat, 128},
      {{.Channels = 3}, CdFormat, CdFormat, 128},
      {{.SampleRate = 96000}, {96000, 2, 16, 3}, {48000, 2, 16, 3}, 128},
      {{.SampleRate = 1000, .Channels = 1}, {1000, 1, 16, 1}, {44100, 1, 16, 1}, 128},
      {{.VbrMethod = Mp3VbrMethod::New, .Preset = 13000}, CdFormat, CdFormat, 320},
      {{.Bitrate = 56, .MaxBitrate = 56, .Preset = 3}, CdFormat, {44100, 1, 16, 1}, 56},
  };
  for (const auto& [asked, input, written, bitrate] : cases) {
    SCOPED_TRACE(testing::Message() << written.SampleRate << " Hz, " << bitrate << " kbit/s");
    const CMp3Encoder encoder(asked);
    EXPECT_EQ(encoder.InputFormat(), input);
    EXPECT_EQ(encoder.Params().SampleRate, written.SampleRate);
    EXPECT_EQ(encoder.Params().Channels, written.Channels);
    EXPECT_EQ(encoder.Params().Bitrate, bitrate);

    CMpegDecoder decoder({});
    // Params could repeat a wrong value, so the frames themselves have to confirm it.
    EXPECT_EQ(DecodeStream(decoder, Mp3Tones(asked)).Formats, std::vector{written});
    EXPECT_EQ(decoder.Info().Bitrate, bitrate * 1000);
  }
}

TEST(Mp3Encoder, PutsItsSettingsIntoTheFrameHeaders) {
  const auto headerOf = [](const Mp3EncoderParams& params) {
    return LoadBe<uint32_t>(Mp3Tones(params).data());
  };
  EXPECT_EQ(headerOf({}), 0xFFFB9000);
  // The CRC clears the lowest bit of the second byte. In the last byte, 0x80 is dual channel, and
  // emphasis 2 appears as 3 because the standard reserves 2.
  EXPECT_EQ(headerOf({.StereoMode = Mp3StereoMode::DualChannel, .Crc = true, .Emphasis = 2}),
            0xFFFA9083);
  // These two bits are the channel mode, and 0x40 is joint stereo.
  EXPECT_EQ(headerOf({.StereoMode = Mp3StereoMode::Automatic}) & 0xC0, 0x40u);
}

TEST(Mp3Encoder, WritesItsVbrHeaderOnlyOverTheBlankFrame) {
  const TempDir dir;
  CMp3Encoder encoder({.VbrMethod = Mp3VbrMethod::Mtrh});
  const Bytes stream = EncodeStream(encoder, Tones(CdFormat, 20000));
  const auto rewritten = [&](Encoder& by, ByteView file) {
    WriteBytes(dir / "file.mp3", file);
    by.WriteVbrHeader(dir / "file.mp3");
    return ReadBytes(dir / "file.mp3");
  };

  // The encoder must have finished its stream before this call, as the header describes all of it.
  const Bytes finished = rewritten(encoder, stream);
  ASSERT_EQ(finished.size(), stream.size());
  // The mark follows 4 bytes of frame header and 32 of side information.
  EXPECT_TRUE(StartsWith(ByteView(finished).subspan(36), "Xing"));
  // As a blank frame it decodes to 1152 stereo samples of 4 bytes. Once it carries the header, the
  // decoder no longer plays it.
  EXPECT_EQ(DecodeStream(*AnyMpegDecoder(), finished).Pcm.size() + 1152 * 4,
            DecodeStream(*AnyMpegDecoder(), stream).Pcm.size());

  const Bytes tag = Id3Tag(Noise(500));
  EXPECT_EQ(rewritten(encoder, Join({tag, stream})), Join({tag, finished}));
  // A file that doesn't begin with this encoder's blank frame must stay as it is, down to an empty
  // one.
  for (const Bytes& other : {Mp3Tones(), Noise(1000), Bytes{}}) {
    EXPECT_EQ(rewritten(encoder, other), other);
  }
  encoder.WriteVbrHeader(dir / "missing.mp3");
  EXPECT_FALSE(std::filesystem::exists(dir / "missing.mp3"));

  CMp3Encoder constantRate({});
  EncodeStream(constantRate, Tones(CdFormat, 20000));
  // The file does start with a blank frame, but a constant-rate encoder has no header to put
  // there.
  EXPECT_EQ(rewritten(constantRate, stream), stream);
}

TEST(MpegEncoders, RefuseInSilenceWhatTheyCannotDo) {
  const Silence silence;
  for (const Mp3EncoderParams& params : std::initializer_list<Mp3EncoderParams>{
           {.SampleRate = 0}, {.SampleRate = 1 << 30}, {.Channels = 0}, {.Bitrate = -1}}) {
    EXPECT_THROW(CMp3Encoder{params}, FormatError);
  }
  // Layer 2 allows only certain rates for each mode: 80 kbit/s is for mono alone, 224 for two
  // channels alone, and 192 is too much at 22050 Hz.
  for (const Mp2EncoderParams& params : std::initializer_list<Mp2EncoderParams>{
           {8000, 64},
           {44000, 128},
           {44100, 130},
           {44100, 0},
           {44100, 80},
           {22050, 192},
           {44100, 224, Mp2Mode::Mono},
           {44100, 128, Mp2Mode{}},
       }) {
    EXPECT_THROW(CMp2Encoder{params}, FormatError);
  }
}

TEST(Mp2Encoder, KeepsItsBitRateAndWritesACrc) {
  const Silence silence;
  const Bytes stream = Mp2Tones({44100, 192, Mp2Mode::JointStereo});
  // 39 frames of 1152 samples at 24000 bytes a second make about 24451 bytes. Padding keeps the
  // total within a byte of that.
  EXPECT_NEAR(stream.size(), 39 * 1152 * 24000.0 / 44100, 1);
  EXPECT_EQ(LoadBe<uint16_t>(stream.data()), 0xFFFC);
}

TEST(Mp2Encoder, WritesNoFrameWithoutAudio) {
  CMp2Encoder encoder({});
  // Draining the encoder's delay must not produce a frame when nothing went in.
  EXPECT_TRUE(EncodeStream(encoder, Samples{}).empty());
}

}  // namespace
}  // namespace tonvert::test
