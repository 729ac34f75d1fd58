/*
 * Cuts the input into packets of the header's block alignment and has AvDecoder turn each into
 * PCM. The parameters are taken from a wave header and fixed at construction; the codec name comes
 * from the derived class.
 */
#include "codecs/wma/wma_decoder.h"

#include "core/format_error.h"

namespace tonvert::WMA {

WmaCodecParams WmaCodecParams::FromHeader(const WaveFormat& header) {
  // Widened before the multiplication, so that a large byte rate cannot overflow: 16000 bytes per
  // second give 128000 bit/s.
  return {.SampleRate = header.SampleRate(),
          .Channels = header.nChannels,
          .Bitrate = int64_t{header.nAvgBytesPerSec} * 8,
          .Tag = header.wFormatTag,
          .BlockAlign = header.nBlockAlign,
          .ExtraData = header.Extension()};
}

WmaPacketDecoder::WmaPacketDecoder(std::string_view name, const char* codec,
                                   const WmaCodecParams& params)
    : m_Name(name),
      m_PacketSize(params.BlockAlign),
      m_Decoder({codec, params.SampleRate, params.Channels, params.BlockAlign, params.Bitrate,
                 params.ExtraData}) {
  // Runs after the members are built, because the format is asked of the decoder itself.
  RequireFormat(params.BlockAlign > 0 && m_Decoder.Format().IsValid());
}

size_t WmaPacketDecoder::Decode(ByteView input, DecodedPcm& pcm) {
  return ForEachBlock(input, m_PacketSize, [&](ByteView packet) { m_Decoder.Decode(packet, pcm); });
}

void WmaPacketDecoder::DecodeLast(ByteView rest, DecodedPcm& pcm) {
  Decode(rest, pcm);
  // Comes after the last packets, to fetch what the decoder still holds back.
  m_Decoder.Drain(pcm);
}

DecoderInfo WmaPacketDecoder::Info() const {
  PcmFormat format = m_Decoder.Format();
  // Mono and stereo both report the mask of CdFormat; wider formats keep the decoder's own.
  if (format.Channels <= 2) format.ChannelMask = CdFormat.ChannelMask;
  return {.Name = m_Name, .Format = format, .Bitrate = static_cast<double>(m_Decoder.Bitrate())};
}

}  // namespace tonvert::WMA
