/*
 * Compares a speaker's distance from the listener with its distance from the middle of the room,
 * and turns the ratio into a gain and the difference into a delay.
 */
#include "pcm/room.h"

#include <algorithm>
#include <cmath>

namespace tonvert::PCM_CODEC {
namespace {

using enum Speaker;

struct Place {
  Speaker Name;
  int X;
  int Y;
};

constexpr Place Places[] = {
    {FL, -100, 100}, {FR, 100, 100}, {FC, 0, 100},  {LFE, 50, 100}, {BL, -50, -100},
    {BR, 50, -100},  {BC, 0, -100},  {SL, -100, 0}, {SR, 100, 0},
};

constexpr double SoundMetresPerMs = 0.3;

}  // namespace

Calibration Room::Calibrate(Speaker speaker) const {
  const Place* const place = std::ranges::find(Places, speaker, &Place::Name);
  if (place == std::end(Places)) return {};

  const auto distance = [&](double x, double y) {
    return std::sqrt(x * AspectRatio * (x * AspectRatio) + y * y);
  };
  const double fromMiddle = distance(place->X, place->Y);
  const double fromListener = distance(place->X - ListenerX, place->Y - ListenerY);
  const double metresPerUnit = Diagonal / distance(2 * WallDistance, 2 * WallDistance);
  // In the default room with the listener at X = 50, SR is 50 units away and not 100: its gain is
  // 0.5 and its delay about 2.9 ms.
  return {.Gain = fromListener / fromMiddle,
          .DelayMs = (fromMiddle - fromListener) * metresPerUnit / SoundMetresPerMs};
}

}  // namespace tonvert::PCM_CODEC
