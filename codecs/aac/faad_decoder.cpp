#include "codecs/aac/faad_decoder.h"

#include <neaacdec.h>

#include <array>
#include <numeric>

namespace tonvert::AAC_DECODER {
namespace {

// The library takes its input as writable, and only reads it.
unsigned char* DataOf(ByteView bytes) { return const_cast<unsigned char*>(bytes.data()); }

using enum Speaker;

// The order of a frame's channels, and the library's positions from FRONT_CHANNEL_CENTER on.
constexpr std::array AacOrder = {FC, FL, FR, SL, SR, BL, BR, BC, LFE};

// A standard configuration has its layout; for others the library reads or guesses one. 0 where
// that has no front pair, as in its guess for 2.1, or not a speaker for each channel.
uint32_t ChannelMaskOf(const NeAACDecFrameInfo& frame, uint32_t configuration) {
  if (configuration != 0) return AacChannelMaskOf(frame.channels);
  uint32_t mask = 0;
  for (const size_t position : std::span(frame.channel_position, frame.channels)) {
    if (position - 1 < AacOrder.size()) mask |= MaskOf(AacOrder[position - 1]);
  }
  return HasSpeaker(mask, FL) && CountSpeakers(mask) == frame.channels ? mask : 0;
}

// For each channel of a frame, its place in WAVE order. Without a mask they stay as they are.
std::array<int, MaxChannels> WavePlacesOf(uint32_t mask) {
  std::array<int, MaxChannels> places;
  std::iota(places.begin(), places.end(), 0);
  size_t channel = 0;
  for (const Speaker speaker : AacOrder) {
    if (HasSpeaker(mask, speaker)) places[channel++] = ChannelOf(mask, speaker);
  }
  return places;
}

}  // namespace

void FaadDecoder::Close(void* handle) { NeAACDecClose(handle); }

FaadDecoder::FaadDecoder() : m_Handle(Allocated(NeAACDecOpen())) {
  // Otherwise every stream of up to 24000 Hz comes out at twice its rate, in case it has SBR.
  NeAACDecConfiguration& configuration = *NeAACDecGetCurrentConfiguration(m_Handle.get());
  configuration.dontUpSampleImplicitSBR = 1;
  configuration.outputFormat = FAAD_FMT_16BIT;
  NeAACDecSetConfiguration(m_Handle.get(), &configuration);
}

std::optional<FaadDecoder> FaadDecoder::Open(ByteView setup) {
  FaadDecoder decoder;
  if (!decoder.Init(setup)) return std::nullopt;
  return decoder;
}

bool FaadDecoder::Init(ByteView setup) {
  unsigned long rate = 0;
  const std::optional<AdtsHeader> adts = AdtsHeader::Parse(setup);
  if (!adts && !StartsWith(setup, "ADIF")) {
    m_ChannelConfiguration = AacConfig::Parse(setup).ChannelConfiguration;
    return NeAACDecInit2(m_Handle.get(), DataOf(setup), setup.size(), &rate, &m_Channels) == 0;
  }
  if (adts) m_ChannelConfiguration = adts->Config.ChannelConfiguration;
  const long size = NeAACDecInit(m_Handle.get(), DataOf(setup), setup.size(), &rate, &m_Channels);
  m_HeaderSize = static_cast<size_t>(size);
  return size >= 0 && m_HeaderSize <= setup.size();
}

// The library counts the eight channels of configuration 7 as seven.
size_t FaadDecoder::MaxFrameSize() const { return (m_Channels + size_t{1}) * FAAD_MIN_STREAMSIZE; }

size_t FaadDecoder::Decode(ByteView input, DecodedPcm& pcm) {
  NeAACDecFrameInfo frame{};
  const void* const samples = NeAACDecDecode(m_Handle.get(), &frame, DataOf(input), input.size());
  if (frame.error != 0 || frame.bytesconsumed > input.size()) return 0;
  if (frame.samples > 0 && !AppendFrame(frame, static_cast<const int16_t*>(samples), pcm)) return 0;
  return frame.bytesconsumed;
}

// The library decodes only the first block behind a header, so each block gets a header of its own.
bool FaadDecoder::DecodeAdts(const AdtsHeader& header, ByteView frame, DecodedPcm& pcm) {
  if (header.RawBlocks == 1) return Decode(frame, pcm) != 0;

  size_t at = header.FirstBlockOffset();
  for (size_t block = 0; block < header.RawBlocks; ++block) {
    if (at >= frame.size()) return false;
    const ByteView rest = frame.subspan(at);
    m_OneBlockFrame.Clear();
    m_OneBlockFrame.Append(
        AdtsHeader{header.MpegVersion, header.Config, AdtsHeader::Size + rest.size()}.Bytes());
    m_OneBlockFrame.Append(rest);
    const size_t size = Decode(m_OneBlockFrame.View(), pcm);
    if (size <= AdtsHeader::Size) return false;
    at += size - AdtsHeader::Size + header.BytesBetweenBlocks();
  }
  return true;
}

bool FaadDecoder::AppendFrame(const NeAACDecFrameInfo& frame, const int16_t* samples,
                              DecodedPcm& pcm) {
  PcmFormat format = {static_cast<int32_t>(frame.samplerate), frame.channels};
  if (!format.IsValid()) return false;
  format.ChannelMask = ChannelMaskOf(frame, m_ChannelConfiguration);

  // The library doubles a single channel, in case parametric stereo turns up. That needs SBR.
  if (m_ChannelConfiguration == 1 && frame.channels == 2 && frame.sbr == NO_SBR) {
    format.Channels = 1;
  }
  m_Format = format;

  const auto places = WavePlacesOf(format.Channels == 1 ? 0 : format.ChannelMask);
  const size_t length = frame.samples / frame.channels;
  const std::span<int16_t> to = pcm.Extend16(format, length);
  for (int channel = 0; channel < format.Channels; ++channel) {
    for (size_t i = 0; i < length; ++i) {
      to[i * format.Channels + places[channel]] = samples[i * frame.channels + channel];
    }
  }
  return true;
}

}  // namespace tonvert::AAC_DECODER
