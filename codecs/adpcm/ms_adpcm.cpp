#include "codecs/adpcm/ms_adpcm.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

#include "codecs/adpcm/rare_clamp.h"
#include "core/format_error.h"

namespace tonvert::MSADPCM_CODEC {
namespace {

constexpr int CodeBits = 4;
constexpr int MinError = -8;
constexpr int MaxError = 7;

// The weights of the predictors and of the adaptation are in 256ths.
constexpr int WeightBits = 8;
constexpr std::array<int32_t, 16> Adaptation = {230, 230, 230, 230, 307, 409, 512, 614,
                                                768, 614, 512, 409, 307, 230, 230, 230};

// No sound stream comes near the upper limit. It keeps the next adaptation from overflowing.
constexpr int32_t MinDelta = 16;
constexpr int32_t MaxDelta = std::numeric_limits<int32_t>::max() / std::ranges::max(Adaptation);

struct Channel {
  MsAdpcmPredictor Predictor;
  int32_t Delta;
  int32_t Sample1;  // the newer
  int32_t Sample2;

  int32_t WeightedSum() const { return Predictor.Coef1 * Sample1 + Predictor.Coef2 * Sample2; }

  void Advance(int32_t prediction, int error) {
    Sample2 = Sample1;
    Sample1 = RareClampTo16Bits(prediction + error * Delta);
    const int32_t adapted = Adaptation[error & 0xF] * Delta >> WeightBits;
    Delta = RareClamp<0, MaxDelta>(std::max(adapted, MinDelta));  // quiet audio rests on MinDelta
  }

  int16_t DecodeNibble(int code) {
    Advance(WeightedSum() / (1 << WeightBits), (code ^ 8) - 8);
    return static_cast<int16_t>(Sample1);
  }

  // The prediction rounds down where the decoder's truncates. Stored streams were coded so.
  int EncodeNibble(int sample) {
    const int32_t prediction = WeightedSum() >> WeightBits;
    const int error = RareClamp<MinError, MaxError>((sample - prediction) / Delta);
    Advance(prediction, error);
    return error & 0xF;
  }
};

// The header has each field for every channel in turn: the predictor's number, then three words.
enum class HeaderWord { Delta, Sample1, Sample2 };

constexpr size_t OffsetOf(HeaderWord word, size_t channels, size_t channel) {
  return channels + (static_cast<size_t>(word) * channels + channel) * sizeof(int16_t);
}

Channel ReadHeader(const uint8_t* block, size_t channels, size_t channel) {
  const auto read = [&](HeaderWord word) {
    return LoadLe<int16_t>(block + OffsetOf(word, channels, channel));
  };
  return {MsAdpcmPredictors[std::min<size_t>(block[channel], MsAdpcmPredictors.size() - 1)],
          read(HeaderWord::Delta), read(HeaderWord::Sample1), read(HeaderWord::Sample2)};
}

struct Choice {
  size_t Predictor;
  int32_t Delta;
};

// Takes the first predictor that misses a channel's third to fifth samples the least. A quarter of
// its mean miss is the first delta.
Choice ChoosePredictor(std::span<const int16_t> samples, size_t channels, size_t channel) {
  constexpr size_t Trials = 3;
  const size_t end = std::min(samples.size(), (2 + Trials) * channels);
  Choice best = {0, MaxDelta};
  for (size_t k = 0; k < MsAdpcmPredictors.size(); ++k) {
    int32_t misses = 0;
    for (size_t i = 2 * channels + channel; i < end; i += channels) {
      const Channel trial = {MsAdpcmPredictors[k], 0, samples[i - channels],
                             samples[i - 2 * channels]};
      misses += std::abs(samples[i] - (trial.WeightedSum() >> WeightBits));
    }
    const int32_t estimate = misses / int32_t{4 * Trials};
    if (estimate < best.Delta) best = {k, estimate};
  }
  return {best.Predictor, std::max(best.Delta, MinDelta)};
}

void WriteHeader(std::span<const int16_t> samples, size_t channels, size_t channel,
                 uint8_t* block) {
  const auto write = [&](HeaderWord word, int32_t value) {
    StoreLe<int16_t>(block + OffsetOf(word, channels, channel), static_cast<int16_t>(value));
  };
  const Choice choice = ChoosePredictor(samples, channels, channel);
  block[channel] = static_cast<uint8_t>(choice.Predictor);
  write(HeaderWord::Delta, choice.Delta);
  write(HeaderWord::Sample1, samples[channels + channel]);
  write(HeaderWord::Sample2, samples[channel]);
}

// A byte holds two codes, the first in the high nibble: the left and the right sample of a frame,
// or two samples of a single channel. With the channel count known, the states stay in registers.

template <size_t Channels>
void DecodeFrames(ByteView block, int16_t* sample) {
  std::array<Channel, Channels> channels;
  for (size_t c = 0; c < Channels; ++c) channels[c] = ReadHeader(block.data(), Channels, c);
  for (const Channel& channel : channels) *sample++ = static_cast<int16_t>(channel.Sample2);
  for (const Channel& channel : channels) *sample++ = static_cast<int16_t>(channel.Sample1);
  for (const uint8_t codes : block.subspan(MsAdpcmParams::HeaderBytesPerChannel * Channels)) {
    *sample++ = channels.front().DecodeNibble(codes >> CodeBits);
    *sample++ = channels.back().DecodeNibble(codes & 0xF);
  }
}

template <size_t Channels>
void EncodeFrames(std::span<const int16_t> samples, std::span<uint8_t> block) {
  std::array<Channel, Channels> channels;
  for (size_t c = 0; c < Channels; ++c) {
    WriteHeader(samples, Channels, c, block.data());
    channels[c] = ReadHeader(block.data(), Channels, c);
  }
  const int16_t* sample = samples.data() + 2 * Channels;
  for (uint8_t& codes : block.subspan(MsAdpcmParams::HeaderBytesPerChannel * Channels)) {
    const int first = channels.front().EncodeNibble(*sample++);
    const int second = channels.back().EncodeNibble(*sample++);
    codes = static_cast<uint8_t>(first << CodeBits | second);
  }
}

}  // namespace

CMsAdpcm::CMsAdpcm(const MsAdpcmParams& params)
    : BlockDecoder({.Name = "MS ADPCM", .Format = Validated(params).Format()},
                   static_cast<size_t>(params.BlockAlign())),
      BlockEncoder(params.Format(), static_cast<size_t>(params.SamplesPerBlock())),
      m_Params(params) {}

CMsAdpcm::CMsAdpcm(const WaveFormat& header)
    : CMsAdpcm(MsAdpcmParams{header.SampleRate(), header.nChannels, header.nBlockAlign}) {
  // A 0 leaves a field open.
  RequireFormat(header.wBitsPerSample == CodeBits || header.wBitsPerSample == 0);
  RequireFormat(header.nBlockAlign == 0 || header.ExtensionAt<uint16_t>(0) <= FrameLength());
}

void CMsAdpcm::DecodeBlock(ByteView block, DecodedPcm& pcm) {
  const int64_t frames = m_Params.SamplesIn(std::ssize(block));
  if (frames == 0) return;
  const auto decode = m_Params.Channels == 1 ? DecodeFrames<1> : DecodeFrames<2>;
  decode(block, Extend(pcm, static_cast<size_t>(frames)).data());
}

void CMsAdpcm::EncodeBlock(std::span<const int16_t> samples, GrowBuffer& output) {
  const auto encode = m_Params.Channels == 1 ? EncodeFrames<1> : EncodeFrames<2>;
  encode(samples, output.Extend(m_Params.BlockAlign()));
}

}  // namespace tonvert::MSADPCM_CODEC
