/*
 * Works out how strictly each band of a frame must be quantised, for left and right and for mid
 * and side. Analyze looks for voices once per frame, runs AnalyzeBlock on the blocks in time order
 * and merges their results. AnalyzeBlock finishes left and right through AnalyzeChannel before it
 * derives mid and side from both. What a Channel holds carries over from block to block, so a
 * model serves one stream, whose frames must come in order.
 */
#include "musepack/encoder/psychoacoustic_model.h"

#include <algorithm>

#include "musepack/encoder/mid_side_masking.h"
#include "musepack/encoder/windowed_spectrum.h"

namespace tonvert::MPC_ENCODER {
namespace {

// Stricter means a higher ratio but a lower threshold, hence the max and the min. The two may come
// from different blocks: ratios 4 and 9 with line thresholds 2 and 5 give 9 and 2.
void KeepStricter(Masking& masking, const Masking& other) {
  for (int band = 0; band < BandCount; ++band) {
    masking.Smr[band] = std::max(masking.Smr[band], other.Smr[band]);
  }
  for (int band = 0; band < ShapedBandCount; ++band) {
    auto& lines = masking.LineThreshold[band];
    for (int i = 0; i < BandLines; ++i) lines[i] = std::min(lines[i], other.LineThreshold[band][i]);
  }
}

}  // namespace

PsychoacousticModel::Channel::Channel(const QualityProfile& profile, const AbsoluteThreshold& ath)
    : Loudness(profile.AthAdaptation),
      Temporal(ath),
      Transients(ath, profile.TransientThreshold),
      PreEcho(ath) {}

// Members are built in the order the class declares them, so m_Ath must stay declared before
// m_Channels, whose constructors take it.
PsychoacousticModel::PsychoacousticModel(const QualityProfile& profile)
    : m_Profile(profile),
      m_Ath(profile),
      m_Simultaneous(profile),
      m_Voices(profile.VoiceDetection >= 2),
      m_Channels{Channel(profile, m_Ath), Channel(profile, m_Ath)} {}

StereoMasking PsychoacousticModel::Analyze(const PerChannel<InputWindow>& input) {
  if (m_Profile.VoiceDetection > 0) {
    for (int c = 0; c < ChannelCount; ++c) m_Channels[c].Harmonics = m_Voices.DetectVoice(input[c]);
  }
  // The merge starts from a real block, since a line threshold that began at 0 would win every
  // min.
  StereoMasking frame = AnalyzeBlock(input, 0);
  for (int block = 1; block < BlockCount; ++block) {
    const StereoMasking next = AnalyzeBlock(input, block);
    for (int c = 0; c < ChannelCount; ++c) {
      KeepStricter(frame.LeftRight[c], next.LeftRight[c]);
      KeepStricter(frame.MidSide[c], next.MidSide[c]);
    }
  }
  // This follows the merge, where a later block's max could otherwise lift a ratio above 0 again.
  for (int band = m_Profile.MaxBand() + 1; band < BandCount; ++band) {
    for (int c = 0; c < ChannelCount; ++c) {
      frame.LeftRight[c].Smr[band] = frame.MidSide[c].Smr[band] = 0;
    }
  }
  return frame;
}

StereoMasking PsychoacousticModel::AnalyzeBlock(const PerChannel<InputWindow>& input, int block) {
  PerChannel<LongSpectrum> spectra;
  PerChannel<BlockAnalysis> leftRight;
  for (int c = 0; c < ChannelCount; ++c) {
    const auto samples = std::span(input[c]).subspan(block * BlockHop).first<LongFftSize>();
    spectra[c] = WindowedSpectrum<LongFftSize>(samples);
    leftRight[c] = AnalyzeChannel(m_Channels[c], samples, spectra[c]);
  }
  const auto midSide = AnalyzeMidSide(spectra, leftRight, m_Profile.MidSideMode);
  return {{MaskingOfBlock(leftRight[0], m_Ath), MaskingOfBlock(leftRight[1], m_Ath)},
          {MaskingOfBlock(midSide[0], m_Ath), MaskingOfBlock(midSide[1], m_Ath)}};
}

BlockAnalysis PsychoacousticModel::AnalyzeChannel(Channel& channel,
                                                  std::span<const float, LongFftSize> samples,
                                                  const LongSpectrum& spectrum) const {
  PerLine unpredictability = channel.Predictor.Unpredictability(spectrum);
  LimitHarmonics(channel.Harmonics, unpredictability);

  BlockAnalysis block;
  block.Power = spectrum.Power();
  block.Energy = PartitionEnergies(block.Power);
  block.AthFactor = channel.Loudness.AthAdaptationFactor(block.Energy);
  block.Threshold = m_Simultaneous.PartitionThresholds(
      block.Energy, WeightedUnpredictability(unpredictability, block.Power));
  // The three steps change the same threshold in place, each working on what the one before left,
  // so their order affects the result.
  if (m_Profile.TemporalMasking != 0) channel.Temporal.ApplyTemporalMasking(m_Ath, block.Threshold);
  channel.Transients.LimitTransients(samples, block.Threshold);
  channel.PreEcho.Apply(block.Threshold);
  return block;
}

}  // namespace tonvert::MPC_ENCODER
