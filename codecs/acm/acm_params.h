#pragma once

#include <string>

#include "core/wave_format.h"

namespace tonvert {

struct AcmParams {
  WaveFormat Format = WaveFormat::FromPcm(CdFormat);  // the coded side
  std::string FormatName{};                           // UTF-8; settled by the driver
};

}  // namespace tonvert
