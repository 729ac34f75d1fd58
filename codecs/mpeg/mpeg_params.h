#pragma once

#include <array>
#include <cstdint>

#include "core/channel_mask.h"

namespace tonvert {

// Layer III bit rates in kbit/s, by a frame header's index. MPEG-2.5 has those of MPEG-2.
using MpegBitrates = std::array<int, 15>;
inline constexpr MpegBitrates Mpeg1Layer3Bitrates = {0,   32,  40,  48,  56,  64,  80, 96,
                                                     112, 128, 160, 192, 224, 256, 320};
inline constexpr MpegBitrates Mpeg2Layer3Bitrates = {0,  8,  16, 24,  32,  40,  48, 56,
                                                     64, 80, 96, 112, 128, 144, 160};

inline constexpr int32_t LowestMpeg1Rate = 32000;

// What a chunk header says of the stream to be found; 0 accepts any.
struct MpegExpectations {
  int32_t SampleRate = 0;
  int32_t Channels = 0;
  int32_t Layer = 0;

  constexpr bool IsValid() const {
    return SampleRate >= 0 && Channels >= 0 && Channels <= MaxChannels && Layer >= 0 && Layer <= 3;
  }
};

enum class Mp2Mode : int32_t { Mono = 1, Stereo = 2, JointStereo = 3, DualChannel = 4 };

struct Mp2EncoderParams {
  int32_t SampleRate = 44100;
  int32_t Bitrate = 128;  // kbit/s
  Mp2Mode Mode = Mp2Mode::Stereo;

  constexpr int32_t Channels() const {
    return static_cast<int32_t>(Mode < Mp2Mode::Stereo ? Mode : Mp2Mode::Stereo);
  }
};

enum class Mp3VbrMethod : int32_t { Off = -1, Default = 0, Old = 1, New = 2, Mtrh = 3, Abr = 4 };
enum class Mp3StereoMode : int32_t { Stereo = 1, JointStereo = 2, Automatic = 3, DualChannel = 4 };
enum class Mp3AthMode : int32_t { Normal = 0, AthOnly = 1, NoAth = 2, AthForShortBlocks = 3 };

// Bit rates are in kbit/s, frequencies in Hz.
struct Mp3EncoderParams {
  int32_t SampleRate = 44100;
  int32_t Channels = 2;
  Mp3StereoMode StereoMode = Mp3StereoMode::Stereo;

  int32_t Bitrate = 128;  // the constant rate, or the lowest under VBR and ABR
  int32_t MaxBitrate = 192;
  int32_t AbrBitrate = 128;
  Mp3VbrMethod VbrMethod = Mp3VbrMethod::Off;  // any negative value is off
  int32_t VbrQuality = 7;
  bool VbrHardMinimum = false;
  bool WriteVbrHeader = true;

  int32_t Quality = 5;
  int32_t Preset = 0;
  bool Crc = false;
  bool NoBitReservoir = false;
  bool NoShortBlocks = false;
  bool StrictIso = false;
  Mp3AthMode AthMode = Mp3AthMode::Normal;
  int32_t Emphasis = 0;

  int32_t LowPassFrequency = -1;  // negative: no filter
  int32_t LowPassWidth = 0;
  int32_t HighPassFrequency = -1;
  int32_t HighPassWidth = 0;

  constexpr bool IsVariableRate() const { return VbrMethod >= Mp3VbrMethod::Default; }
};

}  // namespace tonvert
