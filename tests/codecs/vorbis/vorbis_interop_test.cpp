/*
 * Checks the Vorbis decoder and encoder against FFmpeg in both directions. Streams from FFmpeg go
 * through our decoder and are compared with FFmpeg's own decoding, while streams from our encoder
 * are decoded by FFmpeg and compared with the original tones. The remaining tests read the encoder
 * tag and pick one Vorbis stream out of a crowded Ogg file.
 */
#include <gtest/gtest.h>

#include "tests/codecs/vorbis/vorbis_streams.h"
#include "tests/support/files.h"
#include "tests/support/tools.h"

namespace tonvert::test {
namespace {

constexpr PcmFormat Layouts[] = {{22050, 1, 16, 0x1},   CdFormat,
                                 {44100, 3, 16, 0x7},   {44100, 4, 16, 0x33},
                                 {44100, 5, 16, 0x37},  {48000, 6, 16, 0x3F},
                                 {48000, 7, 16, 0x70F}, {48000, 8, 16, 0x63F}};

TEST(VorbisInterop, DecodesEveryLayoutAsFfmpegDoes) {
  for (const PcmFormat& format : Layouts) {
    SCOPED_TRACE(format.Channels);
    const Bytes pcm = ToBytes(Tones(format, 60000));
    const Bytes stream = FfmpegEncode(format, pcm, "-c:a libvorbis", "ogg");
    const DecodedStream decoded = DecodeAtAnyCut(VorbisDecoder, stream);
    EXPECT_EQ(decoded.Formats, std::vector{format});
    EXPECT_EQ(decoded.Pcm.size(), pcm.size());
    // Both sides decode the same lossy stream, so they can be held to a far closer match than the
    // 20 asked of a comparison with the original tones.
    EXPECT_GT(Snr(ToSamples(FfmpegDecode(stream, "ogg")), decoded.Pcm16()), 70);
  }
}

TEST(VorbisInterop, FfmpegGetsEverySpeakerToTheEnd) {
  for (const PcmFormat& format : Layouts) {
    SCOPED_TRACE(format.Channels);
    const VorbisEncoderParams params = {format.SampleRate, format.Channels};
    EXPECT_EQ(COggVorbisEncoder(params).InputFormat(), format);
    EXPECT_EQ(COggVorbisEncoder(params).Params().ChannelMask, format.ChannelMask);

    const Samples input = Tones(format, 60001);
    const Samples output = ToSamples(FfmpegDecode(EncodeVorbis(params, input), "ogg"));
    ASSERT_EQ(output.size(), input.size());
    // Counted in interleaved samples: six channels at 48000 Hz give 480 * 6 = 2880.
    const size_t tenMs = format.SampleRate / 100 * format.Channels;
    EXPECT_GT(Snr(input, output), 20);
    // The end is measured by itself, since a damaged last 10 ms would hardly move the figure for
    // the whole length.
    EXPECT_GT(Snr(SampleView(input).last(tenMs), SampleView(output).last(tenMs)), 15);
  }
}

TEST(VorbisInterop, NamesItsEncoder) {
  EXPECT_EQ(Ffprobe(EncodeVorbis({}, Tones(CdFormat, 5000)), "ogg", "stream_tags=encoder"),
            "Dolvex");
}

TEST(VorbisInterop, PassesOverHugeCommentsAndOtherStreams) {
  const TempDir dir;
  const std::string text = ";FFMETADATA1\ncover=" + std::string(1500000, 'x') + "\n";
  WriteBytes(dir / "tags.txt", AsBytes(std::span(text)));
  // The same audio is mapped three times, and the decoder must stay with the first Vorbis stream:
  // neither the FLAC before it nor the 8000 Hz one after it may show up in the formats.
  const std::string threeStreams = "-i " + Quoted(dir / "tags.txt") +
                                   " -map_metadata 1 -map 0 -map 0 -map 0"
                                   " -c:a:0 flac -c:a:1 libvorbis -c:a:2 libvorbis -ar:a:2 8000";
  const Samples tones = Tones(CdFormat, 60000);
  const Bytes file = FfmpegEncode(CdFormat, ToBytes(tones), threeStreams, "ogg");
  // Makes sure that the long comment really reached the file. An Ogg page holds at most 65025
  // bytes of body, so the comment spans at least 24 pages.
  ASSERT_GT(file.size(), text.size());

  const DecodedStream decoded = DecodeStream(*VorbisDecoder(), file, 1000);
  EXPECT_EQ(decoded.Formats, std::vector{CdFormat});
  EXPECT_EQ(decoded.Pcm16().size(), tones.size());
  EXPECT_GT(Snr(tones, decoded.Pcm16()), 20);
}

}  // namespace
}  // namespace tonvert::test
