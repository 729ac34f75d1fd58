#pragma once

#include <optional>

#include "pcm/channel_matrix.h"
#include "pcm/reverb.h"

namespace tonvert::PCM_CODEC {

// Makes each output channel from the input channels. Where more than 1 % of a channel's samples
// would clip, the whole block is turned down until their mean is at full scale; the rest clips.
class MatrixMixer {
 public:
  // The formats differ only in their channels.
  void Prepare(const PcmFormat& input, const PcmFormat& output, const ChannelMatrix& matrix);

  // Fills `output` with as many sample frames as `input` has. `gains` are the output channels'.
  // `reverbs`, if there are any, act on the side with fewer channels.
  void Process(ByteView input, const PerChannel<double>& gains, std::span<CReverb> reverbs,
               uint8_t* output);

 private:
  struct Block;
  using Sources = PerChannel<size_t>;  // the input channel of each output channel

  std::optional<Sources> FindSources(const PerChannel<double>& gains) const;
  void CopyChannels(ByteView input, const Sources& sources, uint8_t* output) const;
  void ReadTile(ByteView input, size_t first, size_t count, double* planes) const;
  void ReverberateInput(ByteView input, std::span<CReverb> reverbs);
  double Mix(const Block& block, double scale, std::span<CReverb> reverbs);

  PcmFormat m_Input = CdFormat;
  PcmFormat m_Output = CdFormat;
  ChannelMatrix m_Matrix{};

  // The input as doubles, one channel after the other within each tile: the tile in hand, or the
  // whole block if it has been through the reverbs, which cannot be run twice.
  GrowBuffer m_Tile;
  GrowBuffer m_Reverberated;
};

}  // namespace tonvert::PCM_CODEC
