/*
 * Mixes blocks of PCM through a channel matrix, tile by tile in doubles. A matrix that merely
 * reorders channels at unit gain is served by a byte copy. Otherwise a first pass writes the mix
 * and measures how far it overloads, and a second pass writes over it if the block must be turned
 * down or the output needs reverb. Input reverb runs once before both passes, which then read its
 * stored result.
 */
#include "pcm/matrix_mixer.h"

#include <cmath>
#include <cstring>

#include "core/cpu.h"
#include "core/samples.h"
#include "pcm/channel_samples.h"

namespace tonvert::PCM_CODEC {
namespace {

// The samples of one channel that pass full scale.
struct Overload {
  double Sum = 0;
  size_t Count = 0;

  // The division is in integers: of 250 frames, 3 overloads matter but 2 do not, and below 100
  // frames a single one does. A count of zero never passes, which keeps Level from dividing by
  // zero.
  bool Matters(size_t frames) const { return Count > frames / 100; }
  double Level() const { return Sum / static_cast<double>(Count); }
};

void MixChannel(const double* __restrict planes, std::span<const double> shares, double gain,
                std::span<double> mixed) {
  std::ranges::fill(mixed, 0.0);
  for (const double share : shares) {
    const double weight = share * gain;
    if (weight != 0) {
      for (size_t i = 0; i < mixed.size(); ++i) mixed[i] += weight * planes[i];
    }
    // A silent share must still step over its plane, or later shares would be applied to the wrong
    // channels.
    planes += mixed.size();
  }
}

void Clip(std::span<double> values, double fullScale, Overload* overload) {
  // Counting vectorises and summing does not, and most tiles have nothing to sum.
  int64_t count = 0;
  for (const double value : values) count += std::abs(value) > fullScale;
  if (count == 0) return;

  overload->Count += static_cast<size_t>(count);
  for (double& value : values) {
    if (std::abs(value) <= fullScale) continue;
    // The magnitude is taken before clipping, since the mean overload sets how far the block is
    // turned down.
    overload->Sum += std::abs(value);
    value = std::copysign(fullScale, value);
  }
}

}  // namespace

struct MatrixMixer::Block {
  ByteView Input;
  const PerChannel<double>& Gains;
  uint8_t* Output;
};

void MatrixMixer::Prepare(const PcmFormat& input, const PcmFormat& output,
                          const ChannelMatrix& matrix) {
  m_Input = input;
  m_Output = output;
  m_Matrix = matrix;
}

void MatrixMixer::Process(ByteView input, const PerChannel<double>& gains,
                          std::span<CReverb> reverbs, uint8_t* output) {
  // Surrounds that only change their name, as for FLAC, must not cost a loud block its last bit.
  if (const std::optional<Sources> sources = FindSources(gains)) {
    // The copy bypasses the reverbs as well as the conversion to doubles.
    CopyChannels(input, *sources, output);
    return;
  }

  const bool reverbBefore = !reverbs.empty() && m_Input.Channels < m_Output.Channels;
  const bool reverbAfter = !reverbs.empty() && m_Input.Channels > m_Output.Channels;
  // Mix takes an empty buffer to mean that it must read the input itself, so the previous block's
  // data has to go even when there is no reverb.
  m_Reverberated.Clear();
  if (reverbBefore) ReverberateInput(input, reverbs);

  // Most blocks need no turning down, and are done after the pass that finds that out.
  const Block block = {input, gains, output};
  // The reverbs keep state from call to call, so this measuring pass runs without them. If they
  // act on the output, the second pass is needed even at a scale of 1.
  const double scale = Mix(block, 1, {});
  if (scale < 1 || reverbAfter) Mix(block, scale, reverbs.first(reverbAfter ? reverbs.size() : 0));
}

// There are none unless the counts agree, and each output channel is a plain copy of one input.
std::optional<MatrixMixer::Sources> MatrixMixer::FindSources(
    const PerChannel<double>& gains) const {
  if (m_Input.Channels != m_Output.Channels) return std::nullopt;
  Sources sources{};
  for (int channel = 0; channel < m_Output.Channels; ++channel) {
    const PerChannel<double>& shares = m_Matrix[channel];
    const auto whole = std::ranges::find(shares, 1.0);
    // The whole row is counted, so a share of 1 beside any other nonzero share is a real mix and
    // not a copy.
    const bool hasOneShare = std::ranges::count(shares, 0.0) == MaxChannels - 1;
    if (whole == shares.end() || !hasOneShare || gains[channel] != 1) return std::nullopt;
    sources[channel] = static_cast<size_t>(whole - shares.begin());
  }
  return sources;
}

void MatrixMixer::CopyChannels(ByteView input, const Sources& sources, uint8_t* output) const {
  const size_t frameBytes = m_Input.FrameBytes();
  const std::span order = std::span(sources).first(m_Output.Channels);
  WithSampleType(m_Input.BitsPerSample, [=](auto sample) mutable {
    // The input must consist of whole frames, as each step reads a full one.
    for (size_t frame = 0; frame < input.size(); frame += frameBytes) {
      for (const size_t source : order) {
        std::memcpy(output, &input[frame + source * sample.Bytes], sample.Bytes);
        output += sample.Bytes;
      }
    }
  });
}

void MatrixMixer::ReadTile(ByteView input, size_t first, size_t count, double* planes) const {
  for (int channel = 0; channel < m_Input.Channels; ++channel) {
    // Planes are `count` apart, not TileFrames, so a short last tile is packed too. MixChannel
    // steps by the same length and depends on this.
    ReadChannel(m_Input, &input[first * m_Input.FrameBytes()], channel,
                {planes + channel * count, count});
  }
}

void MatrixMixer::ReverberateInput(ByteView input, std::span<CReverb> reverbs) {
  ForEachTile(CountFrames(m_Input, input), [&](size_t first, size_t count) {
    // Tiles are appended in order, so the one that starts at frame `first` begins at value `first`
    // times the channel count. Mix finds it there because it cuts the same number of frames into
    // the same tiles.
    const std::span planes = m_Reverberated.Extend<double>(count * m_Input.Channels);
    ReadTile(input, first, count, planes.data());
    for (int channel = 0; channel < m_Input.Channels; ++channel) {
      reverbs[channel].Process(planes.subspan(channel * count, count));
    }
  });
}

// Writes the block, and returns the factor by which it should have been turned down.
double MatrixMixer::Mix(const Block& block, double scale, std::span<CReverb> reverbs) {
  const size_t frames = CountFrames(m_Input, block.Input);
  const double fullScale = FullScale(m_Output.BitsPerSample);
  m_Tile.Clear();
  double* const tile = m_Tile.Extend<double>(TileFrames * m_Input.Channels).data();
  const std::span reverberated = AsSamples<double>(m_Reverberated.View());

  PerChannel<Overload> overloads{};
  ForEachTile(frames, [&](size_t first, size_t count) {
    if (reverberated.empty()) ReadTile(block.Input, first, count, tile);
    const double* planes = reverberated.empty() ? tile : &reverberated[first * m_Input.Channels];
    for (int channel = 0; channel < m_Output.Channels; ++channel) {
      Tile values;
      const std::span mixed(values.data(), count);
      // The scale goes into the weights, ahead of the clipping, so turning down brings peaks back
      // under full scale rather than lowering clipped ones.
      RunVectorized<MixChannel>(planes, std::span(m_Matrix[channel]).first(m_Input.Channels),
                                block.Gains[channel] * scale, mixed);
      // Overloads are counted ahead of the output reverb, so what the reverb adds has no part in
      // the scale.
      RunVectorized<Clip>(mixed, fullScale, &overloads[channel]);
      if (!reverbs.empty()) reverbs[channel].Process(mixed);
      WriteChannel(m_Output, mixed, channel, block.Output + first * m_Output.FrameBytes());
    }
  });

  // Starting from full scale keeps the result at 1 or below. The channel with the highest mean
  // overload decides for the whole block, which preserves the balance between channels: a mean of
  // 1.25 times full scale gives 0.8.
  double peak = fullScale;
  for (const Overload& overload : overloads) {
    if (overload.Matters(frames)) peak = std::max(peak, overload.Level());
  }
  return fullScale / peak;
}

}  // namespace tonvert::PCM_CODEC
