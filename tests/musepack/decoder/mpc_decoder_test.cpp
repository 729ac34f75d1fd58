/*
 * Runs the whole decoder on streams built by StreamWriter and compares the audio with that of the
 * reference decoder. Most tests pick a StreamSetup, draw or fill frames for it, write them and
 * hand the bytes to Decode, which repeats the work with several chunk sizes. The rest of the tests
 * join, cut or damage streams to show where decoding ends, what it skips and how it finds its way
 * back. Writer, reference and decoder must agree on the setup, since the bands to read depend on
 * it.
 */
#include "musepack/decoder/mpc_decoder.h"

#include <gtest/gtest.h>

#include "tests/musepack/decoder/reference_decoder.h"
#include "tests/musepack/decoder/stream_writer.h"
#include "tests/support/codec_driver.h"

namespace tonvert::test {
namespace {

using namespace MPC;
using namespace MPC_DECODER;
using enum StreamVersion;
using Frames = std::vector<CodedFrame>;

constexpr size_t FrameValues = ChannelCount * FrameSamples;
constexpr size_t DelayValues = ChannelCount * FilterbankDelay;

StreamSetup Gapless(StreamVersion version, uint32_t frameCount = 0) {
  return SetupStream({.Version = version,
                      .FrameCount = frameCount,
                      .MidSide = true,
                      .MaxBand = 31,
                      .TrueGapless = true},
                     0);
}

StreamWriter WriterWith(const StreamSetup& setup, std::span<const CodedFrame> frames) {
  StreamWriter writer(setup);
  for (const CodedFrame& frame : frames) writer.PutFrame(frame);
  return writer;
}

Bytes RandomStream(const StreamSetup& setup, size_t frames) {
  return WriterWith(setup, RandomFrames(setup, frames)).Stream();
}

// Every test here also shows that the cuts do not matter, and that little input is held.
Samples Decode(ByteView stream, int32_t bitrate = 0) {
  // The same decoder takes all four passes, so anything one pass leaves behind would show up in
  // the next.
  CMpcDecoder decoder(bitrate);
  const DecodedStream whole = DecodeStream(decoder, stream);
  for (const size_t chunkSize : {1, 2047, 4096}) {
    const DecodedStream cut = DecodeStream(decoder, stream, chunkSize);
    EXPECT_TRUE(cut.Pcm == whole.Pcm) << "chunks of " << chunkSize;
    EXPECT_LT(cut.MostHeld, 10500u);  // two of the largest frames
  }
  return whole.Pcm16();
}

void ExpectAudioOf(const StreamSetup& setup, const Frames& frames, const Samples& actual) {
  // The lengths are compared separately from the values. One step of difference is allowed because
  // the reference works in double precision and may round the other way.
  const Samples expected = ReferenceDecode(setup, frames);
  EXPECT_EQ(actual.size(), expected.size());
  EXPECT_LE(MaxDifference(expected, actual), 1);
}

template <class Vector>
Vector Joined(Vector first, const Vector& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Its small numbers among zeros are what silent frames look like.
Bytes Tag() {
  // The span takes in the literal's closing zero, so nine bytes stand before the numbers. The loop
  // runs 32 times, until doubling overflows to 0, which makes 9 + 32 * 16 = 521 bytes. A stream
  // joined after the tag therefore does not start at a multiple of four bytes.
  Bytes tag = ToBytes(AsBytes(std::span("APETAGEX")));
  for (uint32_t number = 1; number != 0; number *= 2) {
    Append(tag, AsBytes(std::span<const uint32_t>({{0, number, 0, 0}})));
  }
  return tag;
}

TEST(MpcDecoder, DecodesEveryResolutionAndStereoModeOfEveryVersion) {
  constexpr struct {
    bool MidSide, Intensity;
    int MaxBand, Bitrate;
  } Modes[] = {{false, false, 31, 0}, {true, false, 0, 200}, {true, true, 24, 128}};
  for (const StreamVersion version : {Version7, Version17, VersionF7}) {
    for (const auto& mode : Modes) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(version) << " at " << mode.Bitrate);
      // A MaxBand of 0 leaves the band to the bit rate, so the decoder has to be given the same
      // rate as this setup, or it would read a different number of bands.
      const StreamSetup setup = SetupStream({.Version = version,
                                             .IntensityStereo = mode.Intensity,
                                             .MidSide = mode.MidSide,
                                             .MaxBand = mode.MaxBand,
                                             .TrueGapless = true},
                                            mode.Bitrate);
      const Frames frames = RandomFrames(setup, 40);
      ExpectAudioOf(setup, frames, Decode(WriterWith(setup, frames).Stream(), mode.Bitrate));
    }
  }
}

TEST(MpcDecoder, TakesTheSmallestAndTheLargestFrames) {
  const StreamSetup setup = Gapless(VersionF7);
  // An empty frame is 20 bits of length and an 8-bit code for a last band of -1. With 200 bits of
  // header, two of them make 256 bits, or 32 bytes.
  EXPECT_EQ(WriterWith(setup, Frames(2)).Stream().size(), (200 + 2 * 28) / 8u);
  CodedFrame largest;
  for (const int channel : {Left, Right}) {
    largest.Resolution[channel].fill(17);
    // Band 0 is sent as four plain bits and cannot go above 15. Band 1 then reaches 17 by a
    // difference of 2, and the others by 0.
    largest.Resolution[channel][0] = 15;
    // Neighbouring indices differ by more than 7, also from 110 back to 127 in the next frame, so
    // each is sent by the escape code and in full, which makes the frame longer.
    largest.ScaleFactors[channel].fill({127, 90, 110});
    for (QuantizedSamples& samples : largest.Samples[channel]) samples.fill(-99);
  }
  const Frames frames = {{}, largest, {}, largest, largest, {}};
  ExpectAudioOf(setup, frames, Decode(WriterWith(setup, frames).Stream()));
}

TEST(MpcDecoder, ScaleFactorsStopAtTheEndOfTheirTable) {
  for (const StreamVersion version : {Version7, VersionF7}) {
    Frames frames(1);
    frames[0].Resolution[Left][0] = 15;
    frames[0].MidSide[0] = 1;
    // Plain index bits cannot carry a negative number, but differences can lead there: from 0 by
    // -6, -7 and -7, none of which needs the escape. The reference treats all three as -6, the
    // lowest index it uses.
    frames[0].ScaleFactors[Left][0] = {-6, -13, -20};
    frames[0].Samples[Left][0].fill(1000);
    const StreamSetup setup = Gapless(version);
    ExpectAudioOf(setup, frames, Decode(WriterWith(setup, frames).Stream()));
  }
}

TEST(MpcDecoder, ReportsTheRateOfOlderVersionsOnly) {
  Bytes streams;
  // The third stream has the same rate index as the second, yet 44100 is expected, because
  // VersionF7 does not report its index.
  for (const auto& [version, index] : std::initializer_list<std::pair<StreamVersion, int>>{
           {Version7, 1}, {Version17, 2}, {VersionF7, 2}, {Version7, 3}}) {
    Append(streams,
           RandomStream(SetupStream({.Version = version, .SampleRateIndex = index}, 0), 1));
  }
  CMpcDecoder decoder;
  EXPECT_EQ(decoder.Info().Format, (PcmFormat{44100, 2}));
  EXPECT_EQ(DecodeStream(decoder, streams).Formats,
            (std::vector<PcmFormat>{{48000, 2}, {37800, 2}, {44100, 2}, {32000, 2}}));
  EXPECT_EQ(decoder.Info().Format, (PcmFormat{32000, 2}));
}

TEST(MpcDecoder, RefusesOtherVersionsAndStreamsWithoutAHeader) {
  Bytes stream = RandomStream(Gapless(Version7), 5);
  // Without its first four bytes the stream has no header to find. The fourth of them is the
  // version, which the loop below replaces.
  EXPECT_TRUE(Decode(ByteView(stream).subspan(4)).empty());
  for (const uint8_t version : {0x06, 0x08, 0x16}) {
    stream[3] = version;
    EXPECT_TRUE(Decode(stream).empty());
  }
}

enum class Ending { FilterDecay, GaplessFrame, GaplessFrameMissing };

void CheckEnding(StreamVersion version, bool counted, Ending ending, uint32_t validSamples) {
  constexpr uint32_t Count = 4;
  StreamSetup setup = Gapless(version, counted ? Count : 0);
  setup.Header.TrueGapless = ending != Ending::FilterDecay;
  // The fifth frame is the one that pushes the last samples out of the filter. It is either sent,
  // replaced by silence for FilterDecay, or absent, in which case the expected audio ends earlier
  // by the filter's delay.
  Frames frames = RandomFrames(setup, Count + 1);
  StreamWriter writer = WriterWith(setup, std::span(frames).first(Count));
  // These 11 bits follow the counted frames in the older versions. The expected audio does not
  // depend on their value, so they must neither trim the output nor be taken for a frame.
  if (version != VersionF7) writer.PutBits(11, validSamples);
  if (ending == Ending::GaplessFrame) writer.PutFrame(frames.back());
  if (ending == Ending::FilterDecay) frames.back() = {};
  if (ending == Ending::GaplessFrameMissing) frames.pop_back();

  const Bytes stream = writer.Stream();
  const Samples audio = Decode(stream);
  ExpectAudioOf(setup, frames, audio);
  EXPECT_TRUE(Decode(Joined(stream, Tag())) == audio);
  // The second copy must sound exactly like the first, so no filter memory or scale factors may
  // pass from one stream to the next.
  EXPECT_TRUE(Decode(Joined(stream, stream)) == Joined(audio, audio));
  EXPECT_TRUE(Decode(Joined(Joined(stream, Tag()), stream)) == Joined(audio, audio));
}

TEST(MpcDecoder, EndsInEveryWayBeforeATagOrAnotherStream) {
  for (const StreamVersion version : {Version7, VersionF7}) {
    for (const bool counted : {false, true}) {
      for (const Ending ending :
           {Ending::FilterDecay, Ending::GaplessFrame, Ending::GaplessFrameMissing}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(version) << " counted " << counted
                                        << " ending " << static_cast<int>(ending));
        // The first two read as the start of a possible frame length.
        for (const uint32_t validSamples : {0, 30, 1151}) {
          CheckEnding(version, counted, ending, validSamples);
        }
      }
    }
  }
}

// A header with a profile stands for a stream of 128 kbit/s where the bit rate is not known, and
// the streams after it are read with that rate.
TEST(MpcDecoder, AProfileSettlesTheBitRateOfTheStreamsThatFollow) {
  constexpr int32_t ProfileBitrate = 128;
  const MpcStreamHeader header = {
      .Version = Version7, .IntensityStereo = true, .Profile = 10, .TrueGapless = true};
  const StreamSetup first = SetupStream(header, 0);
  const StreamSetup second = SetupStream(header, ProfileBitrate);
  // The test proves something only if the two setups differ. Without a rate the last band is 31,
  // while at 128 it is lower, so a decoder using the wrong one would lose its place in the frame.
  ASSERT_NE(first.MaxBand, second.MaxBand);
  const Frames firstFrames = RandomFrames(first, 4);
  const Frames secondFrames = RandomFrames(second, 4);
  const Bytes stream =
      Joined(WriterWith(first, firstFrames).Stream(), WriterWith(second, secondFrames).Stream());
  const Samples expected =
      Joined(ReferenceDecode(first, firstFrames), ReferenceDecode(second, secondFrames));
  for (const size_t chunkSize : {size_t{1}, WholeStream}) {
    // A new decoder is needed for each chunk size, because the rate learned from the profile stays
    // with it and would change how the first stream is read. That rules out Decode, which uses one
    // decoder for several passes.
    CMpcDecoder decoder;
    const Samples audio = DecodeStream(decoder, stream, chunkSize).Pcm16();
    EXPECT_EQ(audio.size(), expected.size()) << chunkSize;
    EXPECT_LE(MaxDifference(expected, audio), 1) << chunkSize;
  }
}

TEST(MpcDecoder, StopsAtTheFrameCount) {
  // Three counted frames and the gapless one after them are decoded, and the other five are
  // ignored. The filter's delay is missing from the start.
  EXPECT_EQ(Decode(RandomStream(Gapless(VersionF7, 3), 9)).size(), 4 * FrameValues - DelayValues);
}

TEST(MpcDecoder, AStreamCutAnywhereDoesNotHarmTheNext) {
  StreamSetup setup = Gapless(VersionF7);
  // Both fields are set because the setup has already taken its band from the header. Few bands
  // keep the stream short, which matters since it is decoded again for each possible cut.
  setup.Header.MaxBand = setup.MaxBand = 2;
  const Bytes stream = RandomStream(setup, 3);
  const Samples audio = Decode(stream);
  CMpcDecoder decoder;
  for (size_t size = 0; size < stream.size(); ++size) {
    const Samples start = DecodeStream(decoder, ByteView(stream).first(size)).Pcm16();
    // What came out before the cut must match the start of the full audio, however much of it
    // there is.
    ASSERT_EQ(MaxDifference(audio, start), 0) << size;
    ASSERT_TRUE(DecodeStream(decoder, stream, 1).Pcm16() == audio) << size;
  }
}

TEST(MpcDecoder, SkipsBadFramesByTheirLength) {
  for (const StreamVersion version : {Version7, VersionF7}) {
    const StreamSetup setup = Gapless(version, 3);
    Frames frames = RandomFrames(setup, 2);
    CodedFrame invalid;
    // These are one below the lowest resolutions that FrameMaker draws, -3 for the older version
    // and -2 for VersionF7. They are still small steps from 0, so they can be written.
    invalid.Resolution[Left] = {0, version == Version7 ? -4 : -3};
    invalid.Resolution[Right] = {0, -2};
    // In VersionF7 a nonzero resolution sends scale factors even here. Repeating those of the
    // first frame leaves the writer's last indices as they were, so the next differences are right
    // whether or not the decoder reads this frame.
    if (version == VersionF7) invalid.ScaleFactors = frames[0].ScaleFactors;

    // The scale factors of the last frame are differences from those of the first.
    StreamWriter writer(setup);
    // The length counts five bits more than the content uses, so this frame is bad too and its
    // audio is not expected. Its scale factors must still be remembered.
    writer.PutFrame(frames[0], 5);
    writer.PutFrame(invalid);
    writer.PutFrame(frames[1]);
    frames.erase(frames.begin());
    ExpectAudioOf(setup, frames, Decode(writer.Stream()));
  }
}

TEST(MpcDecoder, FindsTheFramesBehindDamage) {
  for (const StreamVersion version : {Version7, VersionF7}) {
    // Noise bands would not repeat, and every frame here sends its scale factors whole.
    const StreamSetup setup = Gapless(version);
    Frames frames(1, RandomFrames(setup, 1)[0]);
    for (const int channel : {Left, Right}) {
      frames[0].Resolution[channel].fill(5);
      // The step from 20 to 30, and back to 20 in the next frame, is more than 7 and so is sent in
      // full. No frame then needs the one before it, and decoding can resume anywhere.
      frames[0].ScaleFactors[channel].fill(version == Version7 ? ScaleFactorIndices{20, 20, 30}
                                                               : ScaleFactorIndices{90, 90, 100});
      for (auto& samples : frames[0].Samples[channel]) {
        for (int32_t& sample : samples) sample %= 8;
      }
    }
    frames[0].MidSide = {};
    const Bytes stream = WriterWith(setup, Frames(12, frames[0])).Stream();
    const Samples audio = Decode(stream);
    for (const Bytes& damage : {Noise(1000), Bytes(1000, 0), Bytes(1000, 0xFF)}) {
      Bytes damaged = stream;
      // The damage covers 1000 bytes around the middle, and whole frames remain on both sides.
      std::ranges::copy(damage, damaged.begin() + std::ssize(stream) / 2 - 500);
      const Samples rest = Decode(damaged);
      // Exactly two frames may be lost. Only the last four are compared, as the filter's memory
      // still differs right after the gap.
      ASSERT_EQ(rest.size(), audio.size() - 2 * FrameValues);
      EXPECT_TRUE(std::equal(rest.rbegin(), rest.rbegin() + 4 * FrameValues, audio.rbegin()));
    }
  }
}

TEST(MpcDecoder, NoiseIsNotAudioAndDamageIsHarmless) {
  std::mt19937 random;
  for (const StreamVersion version : {Version7, VersionF7}) {
    const StreamSetup setup = Gapless(version);
    // A bare header is followed by noise, in which no chance frame length may lead to audio.
    EXPECT_TRUE(Decode(Joined(StreamWriter(setup).Stream(), Noise(100'000))).empty());
    const Bytes stream = RandomStream(setup, 6);
    for (int round = 0; round < 40; ++round) {
      Bytes damaged = stream;
      // The first four bytes are left out here, so each round first changes one of the 20 bytes
      // behind them and then flips as many bits as its number, anywhere in the stream.
      damaged[4 + round % 20] = static_cast<uint8_t>(random());
      for (int i = 0; i < round; ++i) damaged[random() % damaged.size()] ^= 1 << random() % 8;
      // Damage may cost audio but not add any: six frames were written, and one more may follow to
      // empty the filter.
      EXPECT_LE(Decode(damaged).size(), 7 * FrameValues);
    }
  }
}

}  // namespace
}  // namespace tonvert::test
