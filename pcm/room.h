#pragma once

#include "core/channel_mask.h"

namespace tonvert::PCM_CODEC {

// What makes a speaker sound at the listener's seat as it would in the middle of the room.
struct Calibration {
  double Gain = 1;
  double DelayMs = 0;  // negative for a speaker that is further away
};

// A listening room. Both of its axes run from -WallDistance to WallDistance, whatever its shape.
struct Room {
  static constexpr int32_t WallDistance = 100;

  double AspectRatio = 1;  // width / depth
  double Diagonal = 5;     // metres
  int32_t ListenerX = 0;   // to the right
  int32_t ListenerY = 0;   // to the front

  // Only the nine usual speakers have a place in the room. The others are left as they are.
  Calibration Calibrate(Speaker speaker) const;
};

}  // namespace tonvert::PCM_CODEC
