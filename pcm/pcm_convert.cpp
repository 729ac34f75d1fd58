/*
 * Prepare leads one format through the stages in turn, records in m_Route which of the optional
 * ones are needed, and tells each stage what will reach it. Run sends the blocks along that same
 * path, so the two must keep the same order of stages.
 */
#include "pcm/pcm_convert.h"

#include <cmath>

#include "core/cpu.h"
#include "core/samples.h"

namespace tonvert::PCM_CODEC {
namespace {

void FloatsTo16(std::span<const float> values, int16_t* samples) {
  std::ranges::transform(values, samples, [](float value) { return FloatTo16(value); });
}

}  // namespace

// Preparing here makes Convert usable at once, with CdFormat on both sides.
CPcmConvert::CPcmConvert(ResamplerFactory makeResampler) : m_RateConverter(makeResampler) {
  Prepare();
}

void CPcmConvert::SetCalibratePosition(int32_t x, int32_t y) {
  Room room = m_Mixer.GetRoom();
  if (x == room.ListenerX && y == room.ListenerY) return;
  room.ListenerX = std::clamp(x, -Room::WallDistance, Room::WallDistance);
  room.ListenerY = std::clamp(y, -Room::WallDistance, Room::WallDistance);
  m_Mixer.SetRoom(room);
}

void CPcmConvert::SetRoomWidthHeight(int32_t width, int32_t height) {
  constexpr double NarrowestRatio = 0.001;
  if (height <= 0) return;
  Room room = m_Mixer.GetRoom();
  room.AspectRatio = static_cast<double>(width) / height;
  // The sum is taken in 64 bits because the squares could overflow 32. A room of 4 by 5 has a
  // diagonal of 6.4, which is cut to 6.
  const int64_t diagonalSquared = int64_t{width} * width + int64_t{height} * height;
  room.Diagonal = std::trunc(std::sqrt(static_cast<double>(diagonalSquared)));
  // A width of 0 would put SL and SR at a distance of 0 from the middle, and Room::Calibrate
  // divides by that distance.
  if (std::abs(room.AspectRatio) >= NarrowestRatio) m_Mixer.SetRoom(room);
}

void CPcmConvert::Prepare() {
  // The format in which the PCM reaches each stage in turn.
  PcmFormat format = m_Input;
  if (format.IsFloat) format = {format.SampleRate, format.Channels, 16, format.ChannelMask};
  // Float input already counts as 16 bits here, so for a 16-bit output it neither widens nor
  // narrows. With equal channel counts the mixer comes after the rate change.
  m_Route = {.FromFloat = m_Input.IsFloat,
             .Widens = m_Output.BitsPerSample > format.BitsPerSample,
             .MixesFirst = m_Output.Channels < format.Channels,
             .Narrows = m_Output.BitsPerSample < format.BitsPerSample};

  const auto prepareMixer = [&] {
    m_Mixer.Configure(format, m_Output);
    format.Channels = m_Output.Channels;
    format.ChannelMask = m_Output.ChannelMask;
  };
  if (m_Route.Widens) {
    m_Dither.Prepare(format, m_Output.BitsPerSample);
    format.BitsPerSample = m_Output.BitsPerSample;
  }
  if (m_Route.MixesFirst) prepareMixer();
  m_RateConverter.Prepare(format, m_Output.SampleRate);
  format.SampleRate = m_Output.SampleRate;
  if (!m_Route.MixesFirst) prepareMixer();
  if (m_Route.Narrows) m_Dither.Prepare(format, m_Output.BitsPerSample);
}

// Flush starts with no PCM, but what one stage gives up still runs through the stages after it.
ByteView CPcmConvert::Run(ByteView pcm, Stream stream) {
  if (m_Route.FromFloat) pcm = ConvertFloatTo16(pcm);
  if (m_Route.Widens) pcm = m_Dither.Process(pcm);
  if (m_Route.MixesFirst) pcm = m_Mixer.Process(pcm, stream);
  pcm = m_RateConverter.Resample(pcm, stream);
  if (!m_Route.MixesFirst) pcm = m_Mixer.Process(pcm, stream);
  if (m_Route.Narrows) pcm = m_Dither.Process(pcm);
  return pcm;
}

ByteView CPcmConvert::ConvertFloatTo16(ByteView pcm) {
  const std::span values = AsSamples<float>(pcm);
  m_Integers.Clear();
  RunVectorized<FloatsTo16>(values, m_Integers.Extend<int16_t>(values.size()).data());
  return m_Integers.View();
}

}  // namespace tonvert::PCM_CODEC
