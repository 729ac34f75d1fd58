/*
 * Turns PCM of one channel layout into another, with gains, reverb, a synthesized LFE channel and
 * speaker delays. Most setters record a value or raise a flag that the next Process applies, while
 * the matrix and the reverbs are rebuilt at once. Process appends the mixed frames to a buffer,
 * writes the filtered LFE into the oldest of them, and returns those whose LFE is complete. The
 * others wait there for later blocks or the end of the stream.
 */
#include "pcm/mixer.h"

#include <cmath>

#include "core/samples.h"
#include "pcm/channel_samples.h"
#include "pcm/mixer_presets.h"

namespace tonvert::PCM_CODEC {

void CMixer::SetDbGain(uint32_t speakers, int64_t decibels) {
  // Decibels become an amplitude factor: 20 dB gives 10, and -20 dB gives 0.1, where the limit
  // allows them.
  const auto limited = static_cast<double>(std::clamp(decibels, -MaxGainDb, MaxGainDb));
  ForEachSpeaker(speakers,
                 [&](Speaker speaker, int) { m_Gains[speaker] = std::pow(10, limited / 20); });
}

void CMixer::SetDbGainPreset(int32_t preset) {
  // Gain presets count from 0, whereas delay presets count from 1. Values out of range take the
  // nearest preset.
  const SpeakerPreset& gains = GainPresets[std::clamp<int32_t>(preset, 0, GainPresets.size() - 1)];
  for (size_t i = 0; i < gains.size(); ++i) SetDbGain(MaskOf(PresetSpeakers[i]), gains[i]);
}

void CMixer::SetDelayEnabled(bool enabled) {
  m_DelayEnabled = enabled;
  m_RestartDelays = true;
}

void CMixer::SetDelayTime(uint32_t speakers, double milliseconds) {
  ForEachSpeaker(speakers, [&](Speaker speaker, int) { m_Delays.SetDelay(speaker, milliseconds); });
  // A change, unlike a mere restart, lets ApplyChanges switch the delays on.
  if (speakers != 0) m_Changed = true;
  m_RestartDelays = true;
}

void CMixer::SetDelayPreset(int32_t preset) {
  const SpeakerPreset& times =
      DelayPresets[std::clamp<int32_t>(preset, 1, DelayPresets.size()) - 1];
  for (size_t i = 0; i < times.size(); ++i) SetDelayTime(MaskOf(PresetSpeakers[i]), times[i]);
}

void CMixer::SetCalibrateEnabled(bool enabled) {
  // Switching off needs no recalculation, because GainOf and Process check the flag themselves.
  if (enabled && !m_CalibrateEnabled) m_Changed = true;
  m_CalibrateEnabled = enabled;
}

void CMixer::SetRoom(const Room& room) {
  m_Room = room;
  m_Changed = true;
}

void CMixer::SetReverbPreset(int32_t preset) {
  if (preset < 0) return;
  m_ReverbPreset = preset;
  RestartReverbs();
}

void CMixer::SetAsIsEnabled(bool enabled) {
  m_AsIsEnabled = enabled;
  BuildMatrix();
}

void CMixer::Configure(const PcmFormat& input, const PcmFormat& output) {
  m_Layouts = LayoutPair::Of(input, output);
  // Both formats take the input's rate and depth, since the matrix mixer can change nothing but
  // channels. They must be set before the matrix and the reverbs are rebuilt from them.
  m_Input = {input.SampleRate, input.Channels, input.BitsPerSample, m_Layouts.Input};
  m_Output = {input.SampleRate, output.Channels, input.BitsPerSample, m_Layouts.Output};
  BuildMatrix();
  RestartReverbs();
  m_RestartDelays = true;
  m_LfeFilter.Prepare(static_cast<float>(input.SampleRate) / 2);
  m_Frames.Clear();
  // Left over, this count would make the next Process drop frames of the new stream.
  m_ReturnedBytes = 0;
}

ByteView CMixer::Process(ByteView input, Stream stream) {
  // An empty block still has work to do while the filter holds values, as it may be the one that
  // ends the stream.
  if (input.empty() && m_LfeFilter.Held() == 0) return {};
  ApplyChanges();
  if (PassesThrough() && !m_ReverbEnabled) return input;

  // The frames returned last time are dropped only now, so that the caller's view of them outlives
  // the call. What stays in front are the frames still waiting for their LFE.
  m_Frames.DropFront(std::exchange(m_ReturnedBytes, 0));
  uint8_t* const added = ExtendFrames(m_Frames, m_Output, CountFrames(m_Input, input)).data();
  if (PassesThrough()) {
    Reverberate(input, added);
  } else {
    Mix(input, added);
  }

  m_Lfe.Clear();
  if (SynthesizesLfe()) FeedLfeFilter(input);
  // Flushing also when synthesis has been switched off lets the waiting frames out with the LFE
  // they are due.
  if (!SynthesizesLfe() || stream == Stream::Ends) m_LfeFilter.Flush(m_Lfe);
  StoreLfe();

  // One held value stands for one waiting frame: with 5000 frames in the buffer and 2952 values
  // held, 2048 frames go out.
  m_ReturnedBytes = m_Frames.Size() - m_LfeFilter.Held() * m_Output.FrameBytes();
  const std::span ready(m_Frames.Data(), m_ReturnedBytes);
  // The delays work in place, so they are given just the frames that leave now. Waiting frames
  // would otherwise be delayed again on the next call.
  if (m_DelayEnabled && m_CalibrateEnabled) m_Delays.Process(ready);
  return ready;
}

bool CMixer::SynthesizesLfe() const {
  return m_LfeEnabled && HasSpeaker(m_Layouts.Output, Speaker::LFE) &&
         !HasSpeaker(m_Layouts.Input, Speaker::LFE) && HasSpeaker(m_Layouts.Input, Speaker::FL);
}

double CMixer::GainOf(Speaker speaker) const {
  return m_Gains[speaker] * (m_CalibrateEnabled ? m_CalibrationGains[speaker] : 1);
}

void CMixer::BuildMatrix() {
  m_MatrixMixer.Prepare(m_Input, m_Output, BuildChannelMatrix(m_Layouts, m_AsIsEnabled));
}

void CMixer::RestartReverbs() {
  for (CReverb& reverb : m_Reverbs) reverb.Init(m_ReverbPreset, m_Input.SampleRate);
}

void CMixer::ApplyChanges() {
  if (m_Changed) {
    ForEachSpeaker(AllSpeakers, [&](Speaker speaker, int) {
      m_CalibrationGains[speaker] = m_Room.Calibrate(speaker).Gain;
    });
    // The result can turn the delays on but not off. In the branch below it is ignored, so a
    // restart leaves the switch as the caller set it.
    if (m_Delays.Start(m_Output, m_Room)) m_DelayEnabled = true;
  } else if (m_RestartDelays) {
    m_Delays.Start(m_Output, m_Room);
  }
  m_Changed = m_RestartDelays = false;
}

void CMixer::Mix(ByteView input, uint8_t* output) {
  PerChannel<double> gains{};
  ForEachSpeaker(m_Layouts.Output,
                 [&](Speaker speaker, int channel) { gains[channel] = GainOf(speaker); });
  // An empty span is how the matrix mixer learns that there is no reverb.
  m_MatrixMixer.Process(input, gains, std::span(m_Reverbs).first(m_ReverbEnabled ? MaxChannels : 0),
                        output);
}

void CMixer::Reverberate(ByteView input, uint8_t* output) {
  ForEachTile(CountFrames(m_Input, input), [&](size_t first, size_t count) {
    // One offset serves both sides, which requires input and output frames of equal size.
    const size_t offset = first * m_Input.FrameBytes();
    Tile tile;
    const std::span values(tile.data(), count);
    for (int channel = 0; channel < m_Input.Channels; ++channel) {
      ReadChannel(m_Input, &input[offset], channel, values);
      m_Reverbs[channel].Process(values);
      WriteChannel(m_Output, values, channel, output + offset);
    }
  });
}

// The source is the mean of the fronts, which are the first channels.
void CMixer::FeedLfeFilter(ByteView input) {
  // Without a right front the left is read twice, and the mean is the left itself.
  const int rightChannel = HasSpeaker(m_Layouts.Input, Speaker::FR) ? 1 : 0;
  ForEachTile(CountFrames(m_Input, input), [&](size_t first, size_t count) {
    const uint8_t* const frames = &input[first * m_Input.FrameBytes()];
    Tile source;
    Tile right;
    ReadChannel(m_Input, frames, 0, {source.data(), count});
    ReadChannel(m_Input, frames, rightChannel, {right.data(), count});
    for (size_t i = 0; i < count; ++i) source[i] = (source[i] + right[i]) / 2;
    m_LfeFilter.Process({source.data(), count}, m_Lfe);
  });
}

// The filter's output belongs to the oldest frames.
void CMixer::StoreLfe() {
  // Value `i` belongs to frame `i` of the buffer, which holds because Process has already dropped
  // the returned frames. It replaces whatever the mix put in the LFE channel.
  const std::span filtered = AsSamples<double>(m_Lfe.View());
  const double gain = GainOf(Speaker::LFE);
  const double fullScale = FullScale(m_Output.BitsPerSample);
  ForEachTile(filtered.size(), [&](size_t first, size_t count) {
    Tile tile;
    for (size_t i = 0; i < count; ++i) {
      tile[i] = std::clamp(filtered[first + i] * gain, -fullScale, fullScale);
    }
    WriteChannel(m_Output, {tile.data(), count}, ChannelOf(m_Layouts.Output, Speaker::LFE),
                 m_Frames.Data() + first * m_Output.FrameBytes());
  });
}

}  // namespace tonvert::PCM_CODEC
