#pragma once

#include <tonvert4/formats.h>

#include "core/pcm_format.h"
#include "core/wave_format.h"

namespace tonvert {

struct LpcmParams {
  CodecType Type = CodecType::Lpcm;  // Lpcm or PcmBigEndian
  PcmFormat Format = CdFormat;       // as stored: DVD LPCM may have 20 bits

  // A DVD LPCM extension has a mask for each of its two channel groups.
  static constexpr size_t FirstMaskOffset = 2;
  static constexpr size_t SecondMaskOffset = 14;
  static constexpr size_t DvdExtensionSize = 36;

  // From a header of DVD LPCM, big-endian PCM or WAVE PCM.
  static LpcmParams FromHeader(const WaveFormat& header) {
    LpcmParams params{.Format = header.ToPcm()};
    uint32_t& mask = params.Format.ChannelMask;
    if (header.wFormatTag == WaveTag::Lpcm) {
      mask = header.ExtensionAt<uint32_t>(FirstMaskOffset) |
             header.ExtensionAt<uint32_t>(SecondMaskOffset);
    } else if (header.wFormatTag == WaveTag::PcmBigEndian) {
      params.Type = CodecType::PcmBigEndian;
      mask = header.ExtensionAt<uint32_t>(header.cbSize == sizeof mask ? 0 : FirstMaskOffset);
    }
    mask = NormalizeChannelMask(header.nChannels, mask);
    return params;
  }
};

}  // namespace tonvert
