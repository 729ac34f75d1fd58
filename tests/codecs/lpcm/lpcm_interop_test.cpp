/*
 * Checks the big-endian and DVD layouts of CLpcmConvert against the bytes FFmpeg writes. No
 * precision is lost, so both directions must match exactly, even on noise.
 */
#include <gtest/gtest.h>

#include "codecs/lpcm/lpcm_convert.h"
#include "tests/support/codec_driver.h"
#include "tests/support/tools.h"

namespace tonvert::test {
namespace {

TEST(LpcmInterop, BigEndianPcmIsFfmpegsAtEveryDepth) {
  for (const auto& [bits, name] :
       {std::pair{8, "u8"}, {16, "s16be"}, {24, "s24be"}, {32, "s32be"}}) {
    const PcmFormat format = {48000, 2, bits};
    const Bytes pcm = Noise(1001 * format.FrameBytes());
    const Bytes stored = FfmpegEncode(format, pcm, std::string("-f ") + name, "raw");
    CLpcmConvert codec({CodecType::PcmBigEndian, format});
    EXPECT_EQ(EncodeStream(codec, pcm), stored) << name;
    EXPECT_EQ(DecodeStream(codec, stored, 1000).Pcm, pcm) << name;
  }
}

TEST(LpcmInterop, DvdLpcmIsFfmpegs) {
  // FFmpeg's packet begins with a header that CLpcmConvert neither writes nor reads, so it is cut
  // off before comparing.
  constexpr size_t PacketHeaderBytes = 3;
  for (const PcmFormat format : {PcmFormat{48000, 2, 16}, {48000, 1, 24}, {48000, 2, 24}}) {
    // An even number of frames, because above 16 bits the frames are stored in pairs and an odd
    // one would be padded.
    const Bytes pcm = Noise(100 * format.FrameBytes());  // one packet
    const Bytes packet = FfmpegEncode(format, pcm, "-c:a pcm_dvd -map 0 -f data", "raw");
    const Bytes stored = ToBytes(ByteView(packet).subspan(PacketHeaderBytes));
    CLpcmConvert codec({CodecType::Lpcm, format});
    EXPECT_EQ(EncodeStream(codec, pcm), stored);
    EXPECT_EQ(DecodeStream(codec, stored).Pcm, pcm);
  }
}

}  // namespace
}  // namespace tonvert::test
