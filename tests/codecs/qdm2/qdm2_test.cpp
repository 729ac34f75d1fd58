/*
 * Checks how the QDM2 decoder reads its extra data, what it refuses, and what it makes of noise,
 * of hand-built packets and of a sample stream. The hand-built extra data lets the tests vary the
 * channel count and packet size, and packets are padded to the size it states.
 */
#include <gtest/gtest.h>

#include "codecs/qdm2/qdm2_decoder.h"
#include "core/format_error.h"
#include "tests/support/codec_checks.h"
#include "tests/support/files.h"
#include "tests/support/silence.h"

namespace tonvert::test {
namespace {

using QDM2_DECODER::CQdm2Decoder;

constexpr uint32_t PacketSize = 370;

Bytes ExtraData(uint32_t channels, uint32_t packetSize) {
  // The octal sizes are 12 and 36; the latter covers its own 4 bytes, the 4-byte name and the
  // seven 4-byte fields below. The explicit length of 20 keeps the embedded zeros and drops the
  // terminator.
  Bytes atoms = ToBytes(AsBytes(std::span("\0\0\0\14frmaQDM2\0\0\0\44QDCA", 20)));
  for (const uint32_t field : {1u, channels, 22050u, 32000u, 2048u, 128u, packetSize}) {
    // Growing may move the buffer, so the address to store at is taken afterwards.
    atoms.resize(atoms.size() + sizeof field);
    StoreBe<uint32_t>(&atoms[atoms.size() - sizeof field], field);
  }
  atoms.resize(atoms.size() + 8);
  return atoms;
}

TEST(Qdm2, TakesItsFormatFromTheExtraData) {
  const DecoderInfo info = CQdm2Decoder(ExtraData(1, PacketSize)).Info();
  EXPECT_EQ(info.Name, "QDesign Music 2");
  EXPECT_EQ(info.Format, (PcmFormat{22050, 1, 16, 0x3}));

  // The noise is 56 bytes long, exactly like good extra data (20 + 28 + 8), so its content must be
  // what gets it refused.
  for (const Bytes& bad :
       {Bytes{}, Noise(56), ExtraData(3, PacketSize), ExtraData(2, 0), ExtraData(2, 1 << 20)}) {
    EXPECT_THROW(CQdm2Decoder{bad}, FormatError);
  }
}

TEST(Qdm2, LetsNoisePass) {
  ExpectNoiseToPass(MakerOf<CQdm2Decoder>(ExtraData(2, PacketSize)), PacketSize - 1);
}

TEST(Qdm2, SkipsInSilenceWhatTheLibraryHasNoCodeFor) {
  const struct {
    uint8_t Superblock;
    Bytes Subpackets;
    bool IsDecoded;
  } cases[] = {{3, {48, 1, 0}, true},        {3, Bytes(15 * 3, 1), true},
               {3, Bytes(16 * 3, 1), false}, {3, {48, 1, 0, 8, 1, 0}, false},
               {3, {0x8F, 0, 1, 0}, false},  {6, {11, 4, 0xFF, 0xFF, 0xFF, 0xFF}, false}};
  for (const auto& [superblock, subpackets, isDecoded] : cases) {
    Bytes packet = Join({Bytes{superblock, 100}, subpackets});
    packet.resize(PacketSize);
    CQdm2Decoder decoder(ExtraData(2, PacketSize));
    const Silence silence;
    EXPECT_EQ(DecodeStream(decoder, packet).Pcm.empty(), !isDecoded) << subpackets.size();
  }
}

TEST(Qdm2, DecodesTheSampleAsFfmpegDoes) {
  const auto file = ReadSample("qdm2.wav");
  if (!file) GTEST_SKIP() << "no sample streams";
  const Wave wave = ParseWav(*file);
  const DecoderMaker make = MakerOf<CQdm2Decoder>(ToBytes(wave.Format.Extension()));
  // A missing PCM file compares unequal and fails the test, whereas a missing input skips it.
  EXPECT_TRUE(DecodeAtAnyCut(make, wave.Data).Pcm == ReadSample("qdm2.pcm"));

  // Its noise generator runs on from packet to packet, and so differs after a lost one.
  ExpectRecoveryFromDamage(make, wave.Data, 10);
}

}  // namespace
}  // namespace tonvert::test
