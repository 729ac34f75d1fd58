// How the speakers of one layout are made from those of another.
#pragma once

#include "pcm/stage.h"

namespace tonvert::PCM_CODEC {

// The share of each input channel in each output channel: [output][input].
using ChannelMatrix = PerChannel<PerChannel<double>>;

// Two layouts, each of which names exactly as many speakers as it has channels.
struct LayoutPair {
  uint32_t Input = CdFormat.ChannelMask;
  uint32_t Output = CdFormat.ChannelMask;
  bool IsGuessed = false;  // a format did not name its channels

  // The layouts of two normalised formats. Channels that a mask does not name are taken for the
  // first speakers. They keep their order where the counts agree, and so does a single channel.
  static LayoutPair Of(const PcmFormat& input, const PcmFormat& output);
};

// With `asIs`, speakers that the input lacks get plain copies of the fronts.
ChannelMatrix BuildChannelMatrix(const LayoutPair& layouts, bool asIs);

}  // namespace tonvert::PCM_CODEC
