// Between Mp3EncoderParams and LAME's own settings.
#pragma once

#include <lame/lame.h>

#include "codecs/mpeg/mpeg_params.h"
#include "core/c_handle.h"

namespace tonvert::MP3_ENCODER {

using LameStream = CHandle<lame_global_flags, lame_close>;

// A stream that is ready for PCM. Throws FormatError for settings that LAME cannot work with.
LameStream InitStream(const Mp3EncoderParams& params);

// `params` with the sample rate, channels and bit rates that `stream` has settled on.
Mp3EncoderParams SettledParams(Mp3EncoderParams params, const LameStream& stream);

}  // namespace tonvert::MP3_ENCODER
