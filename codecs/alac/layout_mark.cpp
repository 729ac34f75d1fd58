#include "codecs/alac/layout_mark.h"

#include <algorithm>
#include <array>

#include "core/channel_mask.h"

namespace tonvert::APPLE_LOSSLESS {
namespace {

using enum Speaker;

// The instance has four bits, behind the three of the element's type. Encoders start with 0.
constexpr int InstanceShift = 1;
constexpr size_t InstanceMask = 0xF;

// By instance, from 1. Stored streams depend on the order. A layout with side speakers where the
// format has back speakers needs no mark: renaming them loses nothing.
constexpr std::array MarkedLayouts = {MaskOf(FL, FR, LFE),
                                      MaskOf(FL, FR, BC),
                                      MaskOf(FL, FR, BL, BR),
                                      MaskOf(FL, FR, SL, SR),
                                      MaskOf(FL, FR, FC, LFE),
                                      MaskOf(FL, FR, LFE, BL, BR),
                                      MaskOf(FL, FR, FC, LFE, BC),
                                      MaskOf(FL, FR, FC, BL, BR, BC),
                                      MaskOf(FL, FR, FC, BC, SL, SR),
                                      MaskOf(FL, FR, FC, BL, BR, SL, SR),
                                      MaskOf(FL, FR, FC, LFE, BL, BR, SL, SR)};

}  // namespace

uint8_t LayoutMarkOf(uint32_t mask) {
  const auto layout = std::ranges::find(MarkedLayouts, mask);
  if (layout == MarkedLayouts.end()) return 0;
  return static_cast<uint8_t>((layout - MarkedLayouts.begin() + 1) << InstanceShift);
}

uint32_t MarkedLayoutOf(uint8_t firstByte, int channels) {
  const size_t instance = firstByte >> InstanceShift & InstanceMask;
  if (instance == 0 || instance > MarkedLayouts.size()) return 0;
  const uint32_t mask = MarkedLayouts[instance - 1];
  return CountSpeakers(mask) == channels ? mask : 0;
}

}  // namespace tonvert::APPLE_LOSSLESS
