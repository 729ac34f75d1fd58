/*
 * Runs the same tests on narrow-band and wide-band AMR, with the sample rate as the parameter that
 * selects the codec. Encoded returns only the frames that Encode itself gives, while EncodeStream
 * also ends the stream and so may add one. Without DTX the frames of a mode are all equally long,
 * and many tests find a frame by that.
 */
#include "codecs/amr/amr.h"

#include <gtest/gtest.h>

#include "codecs/amr/amr_frame.h"
#include "core/format_error.h"
#include "tests/support/codec_checks.h"

namespace tonvert::test {
namespace {

constexpr int16_t HomingSample = 8;

Samples Joined(Samples first, SampleView second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

class Amr : public testing::TestWithParam<int> {
 protected:
  const PcmFormat m_Format = {GetParam(), 1};
  // A frame lasts 20 ms: 160 samples at 8000 Hz, 320 at 16000 Hz.
  const size_t m_FrameLength = GetParam() / 50;
  // The number of speech modes is also the type number of the frames that describe silence, which
  // follows the last mode.
  const int m_Modes = static_cast<int>(AmrParams{GetParam()}.ModeBitrates().size());

  std::unique_ptr<Decoder> NewDecoder() const {
    return MakeAmrDecoder({WaveTag::Amr, 1, static_cast<uint32_t>(m_Format.SampleRate)});
  }
  Samples Decoded(ByteView stream) const { return DecodeStream(*NewDecoder(), stream, 1).Pcm16(); }

  // Without the frame that the end of a stream may add.
  Bytes Encoded(SampleView samples, int mode = 7, bool dtx = false) const {
    GrowBuffer output;
    MakeAmrEncoder({m_Format.SampleRate, mode, dtx})->Encode(AsBytes(samples), output);
    return ToBytes(output.View());
  }
};

INSTANTIATE_TEST_SUITE_P(Rate, Amr, testing::Values(8000, 16000));

TEST_P(Amr, RefusesWhatIsNoSpeechModeAndOtherRates) {
  EXPECT_THROW(MakeAmrEncoder({GetParam(), -1}), FormatError);
  EXPECT_THROW(MakeAmrEncoder({GetParam(), m_Modes}), FormatError);
  EXPECT_THROW(MakeAmrDecoder({WaveTag::Amr, 1, static_cast<uint32_t>(GetParam() + 1)}),
               FormatError);
}

TEST_P(Amr, EncodesWhatItsDelayHoldsAtTheEnd) {
  const Samples tone = Tones(m_Format, 10 * m_FrameLength);
  const Samples decoded = Decoded(EncodeStream(*MakeAmrEncoder({GetParam(), 7}), tone));
  ASSERT_EQ(decoded.size(), 11 * m_FrameLength);
  // The encoder looks ahead, so the end of the tone comes out late, in the first quarter of the
  // eleventh frame.
  EXPECT_GT(Rms(SampleView(decoded).subspan(tone.size(), m_FrameLength / 4)), Rms(tone) / 2);
}

TEST_P(Amr, HomingFramesResetBothCodersInEveryMode) {
  const Samples tone = Tones(m_Format, 3 * m_FrameLength);
  const Samples homing(m_FrameLength, HomingSample);
  for (int mode = 0; mode < m_Modes; ++mode) {
    const Bytes fresh = Encoded(tone, mode);
    const Bytes stream =
        Encoded(Joined(Joined(tone, Samples(3 * m_FrameLength, HomingSample)), tone), mode);
    EXPECT_EQ(ToBytes(std::span(stream).last(fresh.size())), fresh) << mode;

    // The first one resets the encoder, the second the decoder, and the third comes through.
    const Samples decoded = Decoded(stream);
    // Frames 0 to 2 are tone, 3 to 5 homing and 6 to 8 tone, so this starts at the third homing
    // frame.
    EXPECT_EQ(Samples(decoded.begin() + 5 * m_FrameLength, decoded.end()),
              Joined(homing, Decoded(fresh)))
        << mode;
  }
}

TEST_P(Amr, ADecoderAtHomeLooksOnlyAtTheFirstSubframe) {
  const Samples homing(m_FrameLength, HomingSample);
  Bytes frame = Encoded(homing, 1);
  // This bit lies near the end of the frame, behind the first subframe, and must make no
  // difference.
  frame[frame.size() - 2] ^= 0x02;
  EXPECT_EQ(Decoded(frame), homing);
  // The first bit after the header byte belongs to the first subframe, so now the frame is decoded
  // as ordinary speech.
  frame[1] ^= 0x80;
  EXPECT_NE(Decoded(frame), homing);
}

TEST_P(Amr, ConcealsBadFramesAndThoseOfUnknownTypes) {
  const Bytes good = Encoded(Tones(m_Format, 10 * m_FrameLength));
  const auto decodedWith = [&](ByteView last) {
    Bytes stream = good;
    Append(stream, last);
    return Decoded(stream);
  };
  const Samples concealed = decodedWith(Bytes{AmrToc::Of(AmrNoData).Byte});
  ASSERT_EQ(concealed.size(), 11 * m_FrameLength);
  // The lost frame carries on the tone instead of falling silent.
  EXPECT_GT(Rms(SampleView(concealed).last(m_FrameLength)), 1000);
  EXPECT_EQ(decodedWith(Bytes{AmrToc::Of(12).Byte}), concealed);

  Bytes bad = Noise(good.size() / 10);
  // The header keeps its type but loses the good bit, so the noise behind it must not be heard.
  bad[0] = good[0] & ~AmrToc::GoodBit;
  EXPECT_EQ(decodedWith(bad), concealed);
}

TEST_P(Amr, LeavesALoneByteAndPartOfAFrame) {
  Bytes stream = Encoded(Tones(m_Format, m_FrameLength));
  const size_t frameBytes = stream.size();
  stream.push_back(AmrToc::Of(AmrNoData).Byte);
  DecodedPcm pcm;
  // Decode returns the bytes it took, and a lone last byte stays with the caller even if it makes
  // a whole frame. It is played only once the stream ends, as the concealment test shows.
  EXPECT_EQ(NewDecoder()->Decode(stream, pcm), frameBytes);
  EXPECT_EQ(NewDecoder()->Decode(std::span(stream).first(frameBytes - 1), pcm), 0u);
}

TEST_P(Amr, TakesNoiseQuietly) {
  ExpectNoiseToPass([&] { return NewDecoder(); }, 60);
}

TEST_P(Amr, DescribesSilenceEveryEighthFrameWithDtx) {
  const Bytes stream = Encoded(Samples(20 * m_FrameLength), 7, true);
  // Seven frames are still coded as speech before the pauses begin, which leaves 13 of the 20 to
  // list.
  const size_t hangover = 7 * Encoded(Samples(m_FrameLength)).size();
  std::string types;
  // A frame that describes silence takes 6 bytes with its header, one without data only the
  // header.
  for (size_t at = hangover; at < stream.size(); at += types.back() == 'S' ? 6 : 1) {
    const int type = AmrToc{stream[at]}.Type();
    types += type == m_Modes ? 'S' : type == AmrNoData ? '-' : '?';
  }
  EXPECT_EQ(types, "S--S-------S-");
  EXPECT_EQ(Decoded(stream).size(), 20 * m_FrameLength);
}

// The library would play whatever its fresh memory holds.
TEST(AmrWideBand, IsSilentUntilItsFirstFrameWithBits) {
  const Bytes gap(3, AmrToc::Of(AmrSpeechLost).Byte);
  EXPECT_EQ(DecodeStream(*MakeAmrDecoder({WaveTag::Amr, 1, 16000}), gap).Pcm16(), Samples(3 * 320));
}

}  // namespace
}  // namespace tonvert::test
