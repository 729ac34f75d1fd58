/*
 * Runs the MPEG audio decoder over layer 2 and layer 3 streams that are whole, joined, cut, tagged
 * or damaged. Expectations given to the constructor decide which stream it locks on to; after
 * that, Info follows the frames. Tests that need the position of a frame use 48000 Hz, and counts
 * of PCM bytes show whether a frame was lost or added.
 */
#include <gtest/gtest.h>

#include "tests/codecs/mpeg/mpeg_streams.h"
#include "tests/support/files.h"

namespace tonvert::test {
namespace {

constexpr size_t StereoFramePcm = 1152 * 4;
// 144 * 128000 / 48000 is exactly 384, so no frame is padded and frame n starts at n * 384. At
// 44100 Hz the quotient is 417.96 and the sizes vary.
constexpr size_t FrameSizeAt48000 = 384;  // at 128 kbit/s

TEST(MpegDecoder, ReportsItsExpectationsUntilThereIsAFrame) {
  CMpegDecoder decoder({22050, 1, 3});
  // The version is missing from the name until a frame has shown it.
  EXPECT_EQ(decoder.Info().Name, "MPEG Layer 3");
  EXPECT_EQ(decoder.Info().Tag, WaveTag::Mp3);
  EXPECT_EQ(decoder.Info().Format, (PcmFormat{22050, 1}));
  EXPECT_EQ(AnyMpegDecoder()->Info().Name, "MPEG");

  DecodeStream(decoder, Mp3Tones({.SampleRate = 22050, .Channels = 1, .Bitrate = 48}));
  EXPECT_EQ(decoder.Info().Name, "MPEG 2 Layer 3");
  EXPECT_EQ(decoder.Info().Bitrate, 48000);

  // The same decoder now accepts layer 2 in stereo, so its expectations bind it only until the
  // first stream is found.
  DecodeStream(decoder, Mp2Tones());
  EXPECT_EQ(decoder.Info().Name, "MPEG Layer 2");
  EXPECT_EQ(decoder.Info().Tag, WaveTag::Mpeg);
  EXPECT_EQ(decoder.Info().Format, CdFormat);
  EXPECT_EQ(decoder.Info().ErrorFrames, 0);
}

TEST(MpegDecoder, FindsOnlyAStreamThatMeetsItsExpectations) {
  const Bytes layer2 = Mp2Tones();
  const auto finds = [&](const MpegExpectations& expected) {
    CMpegDecoder decoder(expected);
    return !DecodeStream(decoder, layer2).Pcm.empty();
  };
  EXPECT_TRUE(finds({44100, 2, 0}));
  EXPECT_TRUE(finds({44100, 0, 2}));
  // The stream is stereo layer 2, yet this matches: a rate of 0 lifts the other expectations too.
  // With a rate given, a 0 for channels or layer leaves just that one open.
  EXPECT_TRUE(finds({0, 1, 3}));
  EXPECT_FALSE(finds({44100, 2, 3}));
  EXPECT_FALSE(finds({44100, 1, 0}));
  EXPECT_FALSE(finds({48000, 2, 0}));
}

TEST(MpegDecoder, DecodesStreamsOfOneAndOfTwoFrames) {
  const Bytes stream = Mp3Tones({.SampleRate = 48000});
  for (const size_t frames : {1, 2}) {
    const ByteView start = ByteView(stream).first(frames * FrameSizeAt48000);
    // A lone frame must be decoded although no second one confirms it.
    EXPECT_EQ(DecodeAtAnyCut(AnyMpegDecoder, start).Pcm.size(), frames * StereoFramePcm);
  }
}

TEST(MpegDecoder, SkipsTagsAndJunkWithoutHoldingThem) {
  const Bytes stream = Mp3Tones();
  const Bytes once = DecodeAtAnyCut(AnyMpegDecoder, stream).Pcm;
  Bytes id3v1 = {'T', 'A', 'G'};
  id3v1.resize(128, ' ');
  // The tag contains a playable layer 2 stream, which must not be heard.
  const Bytes file = Join({Noise(300), Id3Tag(Mp2Tones()), stream, id3v1});
  EXPECT_TRUE(DecodeAtAnyCut(AnyMpegDecoder, file).Pcm == once);

  CMpegDecoder decoder({});
  const DecodedStream twice = DecodeStream(decoder, Join({file, Id3Tag(stream), stream}), 100);
  EXPECT_EQ(twice.Pcm.size(), 2 * once.size());
  // A frame has about 418 bytes here, so the decoder may hold little more than one.
  EXPECT_LT(twice.MostHeld, 500u);
  EXPECT_EQ(decoder.Info().ErrorFrames, 0);
}

TEST(MpegDecoder, FollowsChangesOfFormat) {
  const Bytes streams[] = {Mp3Tones(), Mp3Tones({.Channels = 1}), Mp2Tones({48000}),
                           Mp3Tones({.SampleRate = 8000, .Bitrate = 32})};
  Bytes joined;
  Bytes expected;
  for (const Bytes& stream : streams) {
    Append(joined, stream);
    // Separate decoders supply the expected PCM, so nothing of one stream may leak into the next.
    Append(expected, DecodeStream(*AnyMpegDecoder(), stream).Pcm);
  }
  const DecodedStream actual = DecodeAtAnyCut(AnyMpegDecoder, joined);
  EXPECT_TRUE(actual.Pcm == expected);
  EXPECT_EQ(actual.Formats, (std::vector<PcmFormat>{
                                CdFormat, {44100, 1, 16, 1}, {48000, 2, 16, 3}, {8000, 2, 16, 3}}));
}

TEST(MpegDecoder, KeepsTheBitReservoirOverAnEndOfStream) {
  const Bytes stream = Mp3Tones({.SampleRate = 48000});
  // Layer 3 frames may keep part of their data in earlier frames. The first frame after the cut
  // therefore needs bytes that came before the end of the stream.
  const size_t cut = 10 * FrameSizeAt48000;
  CMpegDecoder decoder({});
  const Bytes first = DecodeStream(decoder, ByteView(stream).first(cut)).Pcm;
  const Bytes second = DecodeStream(decoder, ByteView(stream).subspan(cut)).Pcm;
  EXPECT_TRUE(Join({first, second}) == DecodeStream(*AnyMpegDecoder(), stream).Pcm);
}

TEST(MpegDecoder, CountsAndSkipsDamagedFrames) {
  Bytes stream = Mp3Tones({.SampleRate = 48000});
  const size_t wholeSize = DecodeStream(*AnyMpegDecoder(), stream).Pcm.size();
  stream[10 * FrameSizeAt48000] = 0;                         // the header
  // The side information starts at byte 4. Bytes 8 and 9 cover the first granule's count of big
  // values, which becomes 511 where 288 is the limit.
  std::fill_n(&stream[20 * FrameSizeAt48000 + 8], 2, 0xFF);  // the side information

  CMpegDecoder decoder({});
  // Each damaged frame is left out, not replaced by silence, and each counts as one error.
  EXPECT_EQ(DecodeStream(decoder, stream).Pcm.size(), wholeSize - 2 * StereoFramePcm);
  EXPECT_EQ(decoder.Info().ErrorFrames, 2);
}

TEST(MpegDecoder, FindsItsFramesAgain) {
  ExpectRecoveryFromDamage(AnyMpegDecoder, Mp3Tones(), 80);
  ExpectRecoveryFromDamage(AnyMpegDecoder, Mp2Tones(), 80);
  ExpectNoiseToPass(AnyMpegDecoder, 3000);
}

}  // namespace
}  // namespace tonvert::test
