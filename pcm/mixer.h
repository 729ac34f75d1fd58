#pragma once

#include "pcm/fft.h"
#include "pcm/matrix_mixer.h"
#include "pcm/speaker_delays.h"

namespace tonvert::PCM_CODEC {

// Changes the layout of integer PCM, and applies the channel effects: gain, calibration, a
// synthesised LFE channel, reverb and delay.
//
// The settings act from the next block, and outlast Configure. Equal layouts pass through, without
// their gains, unless calibration is on; delays act only while it is on.
class CMixer {
 public:
  static constexpr int64_t MaxGainDb = 1000;

  void SetDbGain(uint32_t speakers, int64_t decibels);
  void SetDbGainPreset(int32_t preset);  // limited to 0 to 12

  // A block after any change to the delays or the room enables the delays, unless all are equal.
  void SetDelayEnabled(bool enabled);
  void SetDelayTime(uint32_t speakers, double milliseconds);
  void SetDelayPreset(int32_t preset);  // limited to 1 to 3

  void SetCalibrateEnabled(bool enabled);
  const Room& GetRoom() const { return m_Room; }
  void SetRoom(const Room& room);

  void SetLfeEnabled(bool enabled) { m_LfeEnabled = enabled; }
  void SetLfeFrequency(float cutoff) { m_LfeFilter.SetCutoff(cutoff); }

  void SetReverbEnabled(bool enabled) { m_ReverbEnabled = enabled; }
  void SetReverbPreset(int32_t preset);  // limited to 1 to 4; a negative one is ignored

  void SetAsIsEnabled(bool enabled);

  // Starts a new stream, and drops what is held. Only the channels of `output` count.
  void Configure(const PcmFormat& input, const PcmFormat& output);

  // While the LFE channel is synthesised, all channels wait for its filter. The result may be
  // `input` itself, and is valid until the next call.
  ByteView Process(ByteView input, Stream stream);

 private:
  bool PassesThrough() const { return m_Layouts.Input == m_Layouts.Output && !m_CalibrateEnabled; }
  bool SynthesizesLfe() const;
  double GainOf(Speaker speaker) const;

  void BuildMatrix();
  void RestartReverbs();
  void ApplyChanges();
  void Mix(ByteView input, uint8_t* output);
  void Reverberate(ByteView input, uint8_t* output);
  void FeedLfeFilter(ByteView input);
  void StoreLfe();

  PerSpeaker<double> m_Gains{1.0};
  Room m_Room;
  int32_t m_ReverbPreset = 0;
  bool m_DelayEnabled = false;
  bool m_CalibrateEnabled = false;
  bool m_LfeEnabled = true;
  bool m_ReverbEnabled = false;
  bool m_AsIsEnabled = false;

  PcmFormat m_Input = CdFormat;
  PcmFormat m_Output = CdFormat;
  LayoutPair m_Layouts;
  bool m_Changed = false;       // the next block calibrates again
  bool m_RestartDelays = true;  // the next block starts the delay lines from silence
  PerSpeaker<double> m_CalibrationGains{1.0};

  MatrixMixer m_MatrixMixer;
  PerChannel<CReverb> m_Reverbs;
  SpeakerDelays m_Delays;
  CFFT m_LfeFilter;
  GrowBuffer m_Lfe;

  // The frames that the last call returned, then those that still wait for their LFE samples.
  GrowBuffer m_Frames;
  size_t m_ReturnedBytes = 0;
};

}  // namespace tonvert::PCM_CODEC
