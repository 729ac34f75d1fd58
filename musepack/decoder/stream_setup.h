#pragma once

#include <algorithm>
#include <cstdint>

#include "musepack/frame_format.h"
#include "musepack/stream_header.h"

namespace tonvert::MPC_DECODER {

// How the frames of one stream are to be read.
struct StreamSetup {
  MPC::MpcStreamHeader Header;
  int MaxBand = 0;      // 1 to 31
  int IsStartBand = 0;  // the first band of intensity stereo, never 0; above MaxBand without it

  bool IsVersionF7() const { return Header.Version == MPC::StreamVersion::VersionF7; }
};

// What a header leaves open follows from the nominal bit rate, in kbit/s; 0 where it is unknown.
constexpr StreamSetup SetupStream(const MPC::MpcStreamHeader& header, int32_t bitrate) {
  constexpr int TopBand = MPC::BandCount - 1;
  const int usualMaxBand = bitrate > 384 || bitrate <= 0 ? TopBand
                           : bitrate > 160               ? 29
                           : bitrate > 64                ? 26
                                                         : 20;
  const int maxBand = header.MaxBand > 0 ? std::min<int>(header.MaxBand, TopBand) : usualMaxBand;
  const int startBand = bitrate > 160 ? 16 : bitrate > 112 ? 12 : bitrate > 64 ? 8 : 4;
  return {header, maxBand, header.IntensityStereo ? std::min(startBand, maxBand) : maxBand + 1};
}

}  // namespace tonvert::MPC_DECODER
