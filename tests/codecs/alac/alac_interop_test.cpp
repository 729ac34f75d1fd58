/*
 * Compares the ALAC coder with FFmpeg's in both directions. Our packets carry no container, so
 * EncodeToCaf wraps them in a Core Audio file that the tools can open. FFmpeg's packets are taken
 * bare, and the decoder gets a cookie filled in from the format instead.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "codecs/alac/alac_decoder.h"
#include "codecs/alac/alac_encoder.h"
#include "tests/support/codec_checks.h"
#include "tests/support/files.h"
#include "tests/support/tools.h"

namespace tonvert::test {
namespace {

using namespace APPLE_LOSSLESS;

template <std::integral... Values>
Bytes BigEndian(Values... values) {
  // The type of each argument sets its width: a plain 0 adds four bytes and a uint64_t adds eight.
  // Changing a type at a call therefore shifts all the fields behind it.
  Bytes bytes;
  const auto append = [&](auto value) { Append(bytes, AsBytes(std::span(&value, 1))); };
  (append(SwapBytes(values)), ...);
  return bytes;
}

// A Core Audio file with all that `encoder` makes of `pcm`.
Bytes EncodeToCaf(CAppleLosslessEncoder& encoder, ByteView pcm) {
  const PcmFormat format = encoder.InputFormat();
  GrowBuffer data;
  Bytes sizes;
  int64_t packets = 0;
  ForEachChunk(pcm, 4096 * format.FrameBytes(), [&](ByteView frame) {
    const size_t start = data.Size();
    // Encode takes whole packets only and returns 0 for the short chunk at the end, which Flush
    // then codes as the last packet. Each pass thus adds one packet, as the size table needs.
    if (encoder.Encode(frame, data) == 0) encoder.Flush(frame, data);
    const size_t size = data.Size() - start;
    // Seven bits a byte, the high bit marking that more follow. A size of 300 becomes 0x80, 0x82,
    // 0x2C; three bytes reach up to 2097151.
    Append(sizes,
           Bytes{uint8_t(size >> 14 | 0x80), uint8_t(size >> 7 | 0x80), uint8_t(size & 0x7F)});
    ++packets;
  });

  Bytes file = {'c', 'a', 'f', 'f', 0, 1, 0, 0};
  const auto addChunk = [&](std::string_view id, ByteView head, ByteView body) {
    Append(file, AsBytes(std::span(id)));
    // The size counts what follows it, without the id and the size field.
    Append(file, BigEndian(uint64_t{head.size() + body.size()}));
    Append(file, head);
    Append(file, body);
  };
  constexpr int32_t Alac = 0x616C6163;
  // The rate is a 64-bit float. The zero before 4096 says that packets vary in size, which makes
  // the "pakt" chunk necessary.
  addChunk("desc", BigEndian(std::bit_cast<uint64_t>(static_cast<double>(format.SampleRate))),
           BigEndian(Alac, 0, 0, 4096, format.Channels, 0));
  addChunk("kuki", {}, ByteView(encoder.Params().Cookie).last(24));
  // The count of valid frames lets a reader tell how short the last packet is.
  addChunk("pakt", BigEndian(packets, uint64_t{pcm.size() / format.FrameBytes()}, 0, 0), sizes);
  // Four bytes of edit count come before the packets and belong to the chunk.
  addChunk("data", BigEndian(0), data.View());
  return file;
}

std::vector<int> PacketSizes(ByteView caf) {
  const TempDir dir;
  WriteBytes(dir / "packets.caf", caf);
  const CommandResult result = RunCommand(
      "ffprobe -v error -of csv=p=0 -show_entries packet=size " + Quoted(dir / "packets.caf"));
  EXPECT_TRUE(result.Succeeded) << result.Errors;
  std::vector<int> sizes;
  std::istringstream lines(result.Output);
  for (int size = 0; lines >> size;) sizes.push_back(size);
  return sizes;
}

TEST(AlacInterop, CodesAtCompressionLevelOneAsFfmpegDoes) {
  for (const PcmFormat& format : {PcmFormat{44100, 1}, CdFormat}) {
    // Channels that share most of their sound are where the levels differ.
    Samples pcm = Tone(format, 5 * 4096 + 1000, 441);
    // The added steps run from 0 to 300 over the interleaved samples, so the two channels of a
    // stereo frame get different ones.
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<int16_t>(pcm[i] + i % 7 * 50);
    CAppleLosslessEncoder encoder({format.SampleRate, format.Channels});
    const Bytes ours = EncodeToCaf(encoder, ToBytes(pcm));
    const Bytes theirs = FfmpegEncode(format, ToBytes(pcm),
                                      "-c:a alac -compression_level 1 -min_prediction_order 4 "
                                      "-max_prediction_order 6",
                                      "caf");
    EXPECT_EQ(PacketSizes(ours), PacketSizes(theirs)) << format.Channels;
  }
}

TEST(AlacInterop, FfmpegDecodesOursExactly) {
  // The last two have no name in the format.
  const std::pair<uint32_t, const char*> layouts[] = {
      {0x1, "mono"}, {0x3, "stereo"}, {0x7, "3.0"}, {0x3F, "5.1"}, {0xB, "3.0"}, {0x33, "4.0"}};
  for (const auto& [mask, name] : layouts) {
    CAppleLosslessEncoder encoder({44100, CountSpeakers(mask)});
    encoder.OfferChannelMask(mask);
    EXPECT_EQ(encoder.InputFormat().ChannelMask, mask);
    const Bytes pcm = ToBytes(Tones(encoder.InputFormat(), 10001));
    const Bytes file = EncodeToCaf(encoder, pcm);
    // The mask decides which channel is which, so equal bytes also prove that both sides keep the
    // same channel order.
    EXPECT_TRUE(FfmpegDecode(file, "caf") == pcm) << name;
    EXPECT_EQ(Ffprobe(file, "caf", "stream=channel_layout"), name);
  }
}

TEST(AlacInterop, DecodesFfmpegsExactly) {
  for (const PcmFormat& format : {CdFormat, {96000, 2, 24, 0x3}, {48000, 6, 24, 0x3F}}) {
    // Noise in the low byte of 24-bit samples is stored apart from the codes.
    Bytes pcm;
    for (const int16_t sample : Tones(format, 10001)) {
      // The size grows by three a sample, so this byte goes 0, 11, 22 and so on, wrapping at 256.
      // It comes first because samples are little-endian.
      if (format.BitsPerSample == 24) pcm.push_back(static_cast<uint8_t>(pcm.size() * 89));
      Append(pcm, AsBytes(std::span(&sample, 1)));
    }
    const Bytes packets = FfmpegEncode(format, pcm, "-map 0 -c:a alac -f data", "raw");
    const AlacCookie cookie = {.BitsPerSample = static_cast<uint8_t>(format.BitsPerSample),
                               .Channels = static_cast<uint8_t>(format.Channels),
                               .SampleRate = format.SampleRate};
    // The raw output has no packet sizes, so the decoder must find the end of each packet from its
    // bits.
    const DecodedStream decoded =
        DecodeAtAnyCut(MakerOf<CAppleLosslessDecoder>(cookie.Bytes()), packets);
    EXPECT_EQ(decoded.Formats, std::vector{format});
    EXPECT_TRUE(decoded.Pcm == pcm) << format.SampleRate;
  }
}

}  // namespace
}  // namespace tonvert::test
