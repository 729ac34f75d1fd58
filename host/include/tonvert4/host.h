// The host's audio framework: the objects in which settings and audio pass between a host and the
// converter. The module TonvertHost implements them, under ProgIDs such as
// "TonvertHost.ByteBuffer".
#pragma once

#include <tonvert4/host_data.h>
#include <tonvert4/host_settings.h>

namespace tonvert {

inline constexpr CLSID HostClassIds[] = {
    CLSID_Mp3EncoderSettings, CLSID_AacEncoderSettings, CLSID_VorbisEncoderSettings,
    CLSID_WaveFormatHolder,   CLSID_ByteBuffer,         CLSID_AudioDataWithHeader,
    CLSID_AudioDataWithFormat};

}  // namespace tonvert
