/*
 * Tests the AC-3 encoder and decoder without outside tools. The encoder tests fix which parameters
 * are refused or adjusted and how many bytes come out; the decoder tests feed on streams from
 * EncodeTones and look at consumed bytes, reported formats and error counts. Sizes follow from
 * 1536 samples a frame and one more frame when the encoder is drained.
 */
#include <gtest/gtest.h>

#include "codecs/ac3/ac3_decoder.h"
#include "codecs/ac3/ac3_encoder.h"
#include "core/format_error.h"
#include "tests/support/codec_checks.h"

namespace tonvert::test {
namespace {

using AC3_DECODER2::CAc3Decoder2;
using AC3_ENCODER::CAc3Encoder;

constexpr size_t FrameLength = 1536;

// The tones take their format from the encoder, not from the parameters, because the encoder may
// settle on another layout. Draining adds a frame, so two frames of tones give three coded ones.
Bytes EncodeTones(const Ac3EncoderParams& params, size_t frames) {
  CAc3Encoder encoder(params);
  return EncodeStream(encoder, Tones(encoder.InputFormat(), frames * FrameLength));
}

TEST(Ac3Encoder, RefusesWhatTheFormatLacks) {
  const Ac3EncoderParams cases[] = {{.SampleRate = 22050}, {.SampleRate = 0}, {.Channels = 0},
                                    {.Channels = 7},       {.Bitrate = 130},  {.Bitrate = 0}};
  for (const Ac3EncoderParams& params : cases) EXPECT_THROW(CAc3Encoder{params}, FormatError);
}

// The coded layout can differ from the request, even in its channel count: five channels with mask
// 0x3B become 0x3F, and the caller must then supply six.
TEST(Ac3Encoder, StatesTheLayoutThatItCodes) {
  const struct {
    int Channels;
    uint32_t Mask;
    uint32_t Coded;
  } cases[] = {{1, 0, 0x1},     {2, 0x30, 0x3},  {2, 0x9, 0xC},    {3, 0, 0xB},    {3, 0x31, 0x7},
               {4, 0xC3, 0x33}, {5, 0x3B, 0x3F}, {6, 0x137, 0x3F}, {6, 0xCF, 0x3F}};
  for (const auto& c : cases) {
    const CAc3Encoder encoder({48000, c.Channels, 384, c.Mask});
    EXPECT_EQ(encoder.InputFormat(), (PcmFormat{48000, CountSpeakers(c.Coded), 16, c.Coded}));
    EXPECT_EQ(encoder.Params().ChannelMask, c.Coded);
    EXPECT_EQ(encoder.Params().Channels, CountSpeakers(c.Coded));
  }
}

TEST(Ac3Encoder, TakesWholeFramesAndDrainsOnce) {
  CAc3Encoder encoder({48000, 2, 128});
  GrowBuffer output;
  // 3000 stereo frames are 12000 bytes, of which one whole frame, 1536 * 4 = 6144, is taken. The
  // rest stays with the caller.
  EXPECT_EQ(encoder.Encode(ToBytes(Tones(CdFormat, 3000)), output), 6144u);
  EXPECT_EQ(output.Size(), 512u);
  encoder.Flush({}, output);
  // A second flush must add nothing: the first has already written the last 512 bytes.
  encoder.Flush({}, output);
  EXPECT_EQ(output.Size(), 1024u);
}

TEST(Ac3Encoder, DropsNoFrameAtTheLowestBitrates) {
  // The requested 32 kbit/s is raised to 16 for each channel, as in 6 * 16 = 96.
  for (const auto& [channels, coded] : {std::pair{2, 32}, {3, 48}, {5, 80}, {6, 96}}) {
    const Ac3EncoderParams params = {48000, channels, 32};
    // Bursts of noise need new exponents in every block.
    Samples bursts = ToSamples(Noise(20 * FrameLength * params.Channels * 2));
    // Loud and quiet swap between neighbouring channels after each 512 frames: channel 0 starts
    // quiet and channel 1 loud, then they trade places.
    for (size_t i = 0; i < bursts.size(); ++i) {
      if ((i / params.Channels / 512 + i % params.Channels) % 2 == 0) bursts[i] /= 1000;
    }
    CAc3Encoder encoder(params);
    EXPECT_EQ(encoder.Params().Bitrate, coded);
    // A frame of 32 ms has 4 bytes per kbit/s, and 20 frames of input make 21 with the drained
    // one.
    EXPECT_EQ(EncodeStream(encoder, bursts).size(), 21u * coded * 4);
  }
}

TEST(Ac3Decoder, CountsJunkAndLeavesACutFrame) {
  const Bytes frames = EncodeTones({48000, 2, 128}, 2);
  Bytes stream = {1, 2, 0x0B, 0x77, 0, 0, 0x08, 0x40, 0x40, 0};  // with a false header
  Append(stream, ByteView(frames).first(1024 + 100));

  CAc3Decoder2 decoder;
  EXPECT_EQ(decoder.Info().Format, PcmFormat{});
  DecodedPcm pcm;
  // The ten junk bytes and two whole frames are used up; the 100 bytes of the third frame are left
  // for the next call.
  EXPECT_EQ(decoder.Decode(stream, pcm), 10u + 1024);
  EXPECT_EQ(pcm.GetStretch(0).Samples.size(), 2 * FrameLength * 4);

  const DecoderInfo info = decoder.Info();
  EXPECT_EQ(info.Name, "AC3");
  EXPECT_EQ(info.Format, (PcmFormat{48000, 2, 16, 0x3}));
  EXPECT_EQ(info.Bitrate, 128000);
  // Junk counts by the byte here, including the sync word of the false header.
  EXPECT_EQ(info.ErrorFrames, 10);
}

TEST(Ac3Decoder, FollowsAChangeOfFormat) {
  Bytes stream = EncodeTones({44100, 1, 64}, 3);
  Append(stream, EncodeTones({32000, 6, 448}, 3));
  const DecodedStream decoded = DecodeAtAnyCut(MakerOf<CAc3Decoder2>(), stream);
  EXPECT_EQ(decoded.Formats, (std::vector<PcmFormat>{{44100, 1}, {32000, 6, 16, 0x60F}}));
  // Three frames of input make four coded ones in each part, the first with one channel and the
  // second with six.
  EXPECT_EQ(decoded.Pcm16().size(), 4 * FrameLength * (1 + 6));
}

TEST(Ac3Decoder, SurvivesBadData) {
  ExpectRecoveryFromDamage(MakerOf<CAc3Decoder2>(), EncodeTones({44100, 2, 192}, 30), 50);
  ExpectNoiseToPass(MakerOf<CAc3Decoder2>(), 4096);
}

}  // namespace
}  // namespace tonvert::test
