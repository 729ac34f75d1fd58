/*
 * Drives the encoder from PCM to finished stream. Each frame is shifted into a window per channel,
 * split into subbands, judged by the psychoacoustic model, quantized and written to a word buffer
 * that is handed out in large pieces. The header enters that buffer at construction, so it comes
 * out ahead of the first frame. Windows, model and writer all carry state between frames.
 */
#include "musepack/encoder/mpc_encoder.h"

#include <algorithm>

#include "core/samples.h"
#include "musepack/encoder/analysis_filter.h"
#include "musepack/encoder/quantizer.h"
#include "musepack/encoder/resolution_search.h"
#include "musepack/encoder/stereo_decision.h"
#include "musepack/stream_header.h"

namespace tonvert::MPC_ENCODER {
namespace {

constexpr int32_t EncoderVersion = 110;
constexpr size_t HandOutWords = 8192;
constexpr std::array<int16_t, ChannelCount * FrameSamples> SilentFrame{};

void CodeChannel(const QualityProfile& profile, const Masking& masking, SubbandSamples& samples,
                 CodedChannel& channel) {
  ScaleFactors factors = CalcScaleFactors(samples, profile.ScfCombinePenalty);
  const NoiseShaping shaping =
      profile.NoiseShapingOrder > 0 ? DesignNoiseShaping(masking, factors) : NoiseShaping{};
  channel.Resolution = SearchResolution(masking.Smr, profile.NoiseSubstitution, samples, factors);
  // Read only after the search, so that any change it makes to `factors` reaches the stream.
  channel.ScaleFactorIndex = factors.Index;
  QuantizeSubbands(samples, shaping, channel);
}

}  // namespace

CMpcEncoder::CMpcEncoder(const MpcEncoderParams& params)
    : m_Profile(ProfileOfQuality(params.Quality)),
      m_Model(m_Profile),
      m_Stream(HandOutWords + 2 * FrameWriter::MaxFrameWords) {
  WriteStreamHeader({.MidSide = true,
                     .MaxBand = m_Profile.MaxBand(),
                     .Profile = ClassifyProfile(m_Profile),
                     .TrueGapless = true,
                     .EncoderVersion = EncoderVersion},
                    m_Stream);
}

size_t CMpcEncoder::Encode(ByteView pcm, GrowBuffer& output) {
  return ForEachBlock(pcm, sizeof SilentFrame, [&](ByteView frame) {
    if (m_Stream.HeldWords() >= HandOutWords) m_Stream.HandOut(output);
    EncodeFrame(AsSamples<int16_t>(frame));
  });
}

AfterFlush CMpcEncoder::Flush(ByteView /*rest*/, GrowBuffer& output) {
  // One more frame carries the last samples through the delay of the filterbanks.
  if (m_HasFrames) EncodeFrame(SilentFrame);
  m_Stream.Flush(output);
  return AfterFlush::StreamFinished;
}

void CMpcEncoder::EncodeFrame(std::span<const int16_t> pcm) {
  ShiftIn(pcm);
  // The first silent frame still holds the end of the sound before it.
  const bool silent = std::ranges::equal(pcm, SilentFrame);
  // After two silent frames in a row the window is all zeros, because its 640 samples of history
  // fit in the frame before. An empty frame is then enough, and the filter and the model are not
  // run.
  m_FrameWriter.WriteFrame(silent && m_PreviousSilent ? CodedFrame{} : CodeFrame(), m_Stream);
  m_PreviousSilent = silent;
  m_HasFrames = true;
}

void CMpcEncoder::ShiftIn(std::span<const int16_t> pcm) {
  // Moves the last 640 samples to the front, where they become the history. This must happen for
  // silent frames too, or the next sound would be joined to old samples.
  for (InputWindow& window : m_Input) std::shift_left(window.begin(), window.end(), FrameSamples);
  for (int i = 0; i < FrameSamples; ++i) {
    for (int c = 0; c < ChannelCount; ++c) {
      m_Input[c][HistorySamples + i] = pcm[ChannelCount * i + c];
    }
  }
}

CodedFrame CMpcEncoder::CodeFrame() {
  PerChannel<SubbandSamples> samples = {AnalysisFilter(m_Input[0]), AnalysisFilter(m_Input[1])};
  StereoMasking masking = m_Model.Analyze(m_Input);
  if (m_Profile.MinSmr > 0) ApplySmrFloor(m_Profile.MinSmr, masking);

  CodedFrame frame;
  // From here on only the left and right slots are read, so a band that goes mid/side must have
  // its samples and masking there by now. The floor is applied earlier so that this decision sees
  // it.
  frame.MidSide = DecideMidSide(masking, samples);
  for (int c = 0; c < ChannelCount; ++c) {
    CodeChannel(m_Profile, masking.LeftRight[c], samples[c], frame.Channels[c]);
  }
  return frame;
}

}  // namespace tonvert::MPC_ENCODER
