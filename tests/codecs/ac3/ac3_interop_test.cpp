/*
 * Checks the AC-3 codec against FFmpeg in both directions. Streams that FFmpeg encodes go through
 * both decoders, whose outputs are compared with each other, so the loss of the encoding does not
 * count. Streams of our encoder go through FFmpeg, and the layout, tones and tail it finds are
 * judged.
 */
#include <gtest/gtest.h>

#include "codecs/ac3/ac3_decoder.h"
#include "codecs/ac3/ac3_encoder.h"
#include "tests/support/codec_checks.h"
#include "tests/support/tools.h"

namespace tonvert::test {
namespace {

using AC3_DECODER2::CAc3Decoder2;
using AC3_ENCODER::CAc3Encoder;

// Frames by which the decoded sound lags the input; the check of the tail shifts by it.
constexpr size_t EncoderDelay = 256;

TEST(Ac3Interop, DecodesAsFfmpegDoes) {
  const struct {
    const char* Codec;
    PcmFormat Format;
  } cases[] = {{"ac3", CdFormat},
               {"ac3", {32000, 3, 16, 0x7}},
               {"ac3", {48000, 6, 16, 0x60F}},
               {"eac3", {48000, 6, 16, 0x60F}}};
  for (const auto& [codec, format] : cases) {
    SCOPED_TRACE(testing::Message() << codec << " " << format.Channels);
    const Bytes stream = FfmpegEncode(format, ToBytes(Tones(format, 20000)), "", codec);
    const Samples expected = ToSamples(FfmpegDecode(stream, codec));
    const DecodedStream decoded = DecodeAtAnyCut(MakerOf<CAc3Decoder2>(), stream);
    EXPECT_EQ(decoded.Formats, std::vector{format});
    EXPECT_EQ(decoded.Pcm16().size(), expected.size());
    EXPECT_GT(Snr(expected, decoded.Pcm16()), 70);
  }
}

TEST(Ac3Interop, SkipsDependentFramesAndFurtherSubstreams) {
  const Bytes plain =
      FfmpegEncode({48000, 2}, ToBytes(Tones({48000, 2}, 5000)), "-b:a 128k", "eac3");
  Bytes stream;
  // At 48 kHz a frame of 1536 samples lasts 32 ms, so 128 kbit/s gives frames of 512 bytes.
  ForEachBlock(plain, 512, [&](ByteView frame) {
    for (const uint8_t typeAndSubstream : {0x00, 0x40, 0x08}) {
      Append(stream, frame);
      // The third byte of the copy just appended starts with the stream type and substream number:
      // 0x40 makes a dependent frame, 0x08 makes substream 1. Only the unchanged copy may be
      // heard, and the others must not count as errors.
      stream[stream.size() - frame.size() + 2] |= typeAndSubstream;
    }
  });
  CAc3Decoder2 decoder;
  EXPECT_EQ(DecodeStream(decoder, stream).Pcm, DecodeStream(*MakerOf<CAc3Decoder2>()(), plain).Pcm);
  EXPECT_EQ(decoder.Info().ErrorFrames, 0);
}

TEST(Ac3Interop, FfmpegFindsEverySpeakerAndTheLastSample) {
  const std::pair<uint32_t, const char*> layouts[] = {
      {0x1, "mono"},        {0x3, "stereo"},      {0x7, "3.0"},        {0xB, "2.1"},
      {0x103, "3.0(back)"}, {0x33, "quad(side)"}, {0x107, "4.0"},      {0xF, "3.1"},
      {0x37, "5.0(side)"},  {0x3F, "5.1(side)"},  {0x60F, "5.1(side)"}};
  for (const auto& [mask, name] : layouts) {
    SCOPED_TRACE(name);
    const PcmFormat format = {48000, CountSpeakers(mask), 16, mask};
    const Samples tones = Tones(format, 10 * 1536);
    CAc3Encoder encoder({format.SampleRate, format.Channels, 448, mask});
    const Bytes stream = EncodeStream(encoder, tones, 1000);
    EXPECT_EQ(Ffprobe(stream, "ac3", "stream=channel_layout"), name);

    const Samples decoded = ToSamples(FfmpegDecode(stream, "ac3"));
    ExpectTonesInPlace(format, decoded);
    // Ten frames of 1536 plus the delay reach into an eleventh, so the encoder has to code its
    // held tail as well.
    const size_t end = tones.size() + EncoderDelay * format.Channels;
    const size_t last10Ms = 480 * format.Channels;
    // Must stop the test on a short result, because first(end) needs that many samples.
    ASSERT_GE(decoded.size(), end);
    EXPECT_GT(Snr(SampleView(tones).last(last10Ms), SampleView(decoded).first(end).last(last10Ms)),
              20);
  }
}

TEST(Ac3Interop, BandwidthFollowsTheBitrate) {
  // Returns how much of a 16 kHz tone is left in the first channel after coding at the given
  // bitrate.
  const auto levelAt = [](int32_t bitrate) {
    CAc3Encoder encoder({44100, 2, bitrate});
    const Bytes stream = EncodeStream(encoder, Tone(CdFormat, 20000, 16000));
    return ToneLevel(OneChannel(ToSamples(FfmpegDecode(stream, "ac3")), 2, 0), 44100, 16000);
  };
  EXPECT_LT(levelAt(48), 0.01);
  EXPECT_GT(levelAt(256), 0.3);
}

}  // namespace
}  // namespace tonvert::test
