// What holds for every format, checked through the COM interface.

#include <gmock/gmock.h>

#include "tests/converter/format_cases.h"

namespace tonvert::test {
namespace {

// Formats without Choose can't be selected for encoding. They are dropped here but stay in the
// decoder suite below.
std::vector<FormatCase> WrittenFormats() {
  std::vector<FormatCase> cases = FormatCases();
  std::erase_if(cases, [](const FormatCase& format) { return !format.Choose; });
  return cases;
}

class EveryEncoder : public testing::TestWithParam<FormatCase> {
 protected:
  // These members initialise one another in the order of declaration, so each may use only those
  // above it.
  const FormatCase& m_Case = GetParam();
  const PcmFormat m_Format = m_Case.Format;
  const size_t m_Frames = m_Format.SampleRate / 3 + 7;  // ends inside any format's frame
  const Samples m_Input = Tones(m_Format, m_Frames);
  const Wave m_Pcm = PcmWave(m_Format, m_Input);

  // Lossless formats must return the input byte for byte. Others are judged by length and by how
  // much signal is left at the end, where an encoder or decoder that isn't flushed loses samples.
  void ExpectWholeInput(const Wave& decoded) const {
    if (m_Case.IsLossless) {
      EXPECT_TRUE(decoded.Data == m_Pcm.Data) << decoded.Data.size() << " " << m_Pcm.Data.size();
      return;
    }
    // Codec delay pushes the signal back by m_Case.Delay frames, so its last frame lies this far
    // into the output.
    const size_t end = m_Case.Delay + m_Frames;
    const size_t frames = decoded.Data.size() / m_Format.FrameBytes();
    // This has to stop the function, because the view taken below would otherwise reach past the
    // end of the output.
    ASSERT_GE(frames, end);
    EXPECT_LE(frames, end + m_Case.MaxPadding);

    // The division comes first to give whole frames: 44100 / 200 = 220, or 440 samples in stereo.
    const size_t tail = m_Format.SampleRate / 200 * m_Format.Channels;
    const Samples output = ToSamples(decoded.Data);
    // Taking the first `end` frames cuts off the padding, and the last part of those is the true
    // end of the signal. Half the input's level is enough, since lossy coding changes the samples.
    EXPECT_GT(Rms(SampleView(output).first(end * m_Format.Channels).last(tail)),
              Rms(SampleView(m_Input).last(tail)) / 2)
        << "the last 5 ms";
  }
};

TEST_P(EveryEncoder, LosesNothingAtTheEnd) {
  ExpectWholeInput(ToPcm(m_Format).ConvertStream(m_Case.Encoder().ConvertStream(m_Pcm)));
}

TEST_P(EveryEncoder, EndsAStreamOnceAndThenGoesOn) {
  TestConverter encoder = m_Case.Encoder();
  TestConverter decoder = ToPcm(m_Format);
  // Both converters are used again without Init, so ending the first stream must have left them
  // ready for a second.
  for (int stream = 0; stream < 2; ++stream) {
    ExpectWholeInput(decoder.ConvertStream(encoder.ConvertStream(m_Pcm)));
    // The stream has already been ended, so a second End may deliver a header but no audio.
    EXPECT_THAT(encoder.End().Data, testing::IsEmpty());
    EXPECT_THAT(decoder.End().Data, testing::IsEmpty());
  }
}

TEST_P(EveryEncoder, WritesTheSameWhereverItsInputIsCut) {
  if (m_Case.ChunkIsPacket) GTEST_SKIP() << "the chunk is the packet";
  const Bytes whole = m_Case.Encoder().ConvertStream(m_Pcm).Data;
  // Both sizes are odd, so cuts fall inside 16-bit samples as well as between frames.
  for (const size_t chunkSize : {7, 4097}) {
    EXPECT_TRUE(m_Case.Encoder().ConvertStream(m_Pcm, chunkSize).Data == whole) << chunkSize;
  }
}

TEST_P(EveryEncoder, StatesWhatItWrites) {
  TestConverter encoder = m_Case.Encoder();
  const Wave stream = encoder.ConvertStream(m_Pcm);
  TestConverter decoder = ToPcm(m_Format);
  // The result is dropped; the decoder has to read the stream before its InputArray parameters can
  // describe it.
  decoder.ConvertStream(stream);

  EXPECT_EQ(stream.Format.SampleRate(), decoder.GetInteger("InputArraySampleRate"));
  EXPECT_EQ(stream.Format.nChannels, decoder.GetInteger("InputArrayChannels"));
  EXPECT_EQ(encoder.Output().SampleRate, stream.Format.SampleRate());
  EXPECT_EQ(encoder.Output().Channels, stream.Format.nChannels);
  if (m_Format.Channels > 1) {
    EXPECT_EQ(encoder.Output().ChannelsMask, decoder.GetInteger("InputArrayChannelsMask"));
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, EveryEncoder, testing::ValuesIn(WrittenFormats()),
                         testing::PrintToStringParamName());

class EveryDecoder : public testing::TestWithParam<FormatCase> {
 protected:
  // Skipping here also keeps the test body from running. A stream may be absent, and an empty
  // decode is refused because the comparisons with m_Whole would then prove nothing.
  void SetUp() override {
    if (GetParam().ChunkIsPacket) GTEST_SKIP() << "the chunk is the packet";
    std::optional<Wave> stream = GetParam().Stream();
    if (!stream) GTEST_SKIP() << "the sample streams are absent";
    m_Stream = std::move(*stream);
    m_Whole = Decoder().ConvertStream(m_Stream).Data;
    ASSERT_FALSE(m_Whole.empty());
  }

  static TestConverter Decoder() { return ToPcm(GetParam().Format); }

  Wave m_Stream;
  Bytes m_Whole;
};

TEST_P(EveryDecoder, DeliversTheSameWhereverItsInputIsCut) {
  // Single bytes split each frame header and length field, so a decoder has to collect its input
  // before parsing it.
  for (const size_t chunkSize : {1, 1000}) {
    EXPECT_TRUE(Decoder().ConvertStream(m_Stream, chunkSize).Data == m_Whole) << chunkSize;
  }
}

// Converting may rewrite the header in the input array. A host that reuses its array sends that
// header with the next chunk, and the decoder must not take it for a new format and start over.
TEST_P(EveryDecoder, IsKeptWhenTheHostSendsBackTheRewrittenHeader) {
  TestConverter decoder = Decoder();
  WaveFormat header = m_Stream.Format;
  Bytes pcm;
  ForEachChunk(m_Stream.Data, 333, [&](ByteView chunk) {
    const TestConverter::Result result = decoder.TryConvert(header, chunk);
    ASSERT_EQ(result.Code, S_OK);
    Append(pcm, result.Output.Data);
    header = result.RewrittenHeader;
  });
  Append(pcm, decoder.End().Data);
  EXPECT_TRUE(pcm == m_Whole);
  // The size must count each input byte once, though the header changed on the way.
  EXPECT_EQ(decoder.Input().Size, std::ssize(m_Stream.Data));
}

TEST_P(EveryDecoder, GivesUpAllItHoldsWhenAnotherFormatFollows) {
  TestConverter decoder = Decoder();
  Bytes pcm = decoder.Convert(m_Stream).Data;
  // An empty chunk in a format unlike the stream's makes the decoder flush what it still holds, so
  // this output and that of End have to complete the first without gap or repetition.
  Append(pcm, decoder.Convert(PcmWave({12345, 1}, {})).Data);
  Append(pcm, decoder.End().Data);
  EXPECT_TRUE(pcm == m_Whole);
}

INSTANTIATE_TEST_SUITE_P(Formats, EveryDecoder, testing::ValuesIn(FormatCases()),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace tonvert::test
