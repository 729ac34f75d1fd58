#pragma once

#include <tonvert4/formats.h>

#include <string>

#include "converter/encoder_settings.h"

namespace tonvert {

// The one-line description of an output format, in UTF-8. Hosts show and compare these texts, so
// their blanks and their odd names are part of the interface.
std::string BuildFormatString(CodecType type, const EncoderSettings& settings);

}  // namespace tonvert
