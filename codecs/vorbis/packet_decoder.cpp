/*
 * Leads libvorbis through one stream: three headers in fixed order, then audio. Each header that
 * is accepted moves m_Expected one stage on, and a refused one moves it to Nothing, which it never
 * leaves. Every packet for the library passes through ToLibraryPacket, which numbers it. The float
 * planes that come back are written out as interleaved 16-bit samples.
 */
#include "codecs/vorbis/packet_decoder.h"

#include <algorithm>

#include "codecs/vorbis/codebook_budget.h"
#include "codecs/vorbis/vorbis_channels.h"
#include "core/samples.h"

namespace tonvert {
namespace {

// A comment header with no vendor and no comments.
constexpr auto NoComments =
    std::to_array<uint8_t>({3, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 0, 0, 0, 0, 1});

void Interleave(const float* const* planes, int channels, size_t frames, int16_t* samples) {
  for (int channel = 0; channel < channels; ++channel) {
    // The output is in WAVE order, so the plane has to be looked up: with 6 channels, output
    // channel 3 comes from plane 5.
    const float* const plane = planes[VorbisChannelOf(channels, channel)];
    for (size_t i = 0; i < frames; ++i) {
      // Only a NaN differs from itself. It would pass through the clamp, and its conversion to an
      // integer is undefined, so it becomes silence.
      const float scaled = plane[i] == plane[i] ? plane[i] * Sample<16>::Max : 0;
      samples[i * channels + channel] =
          static_cast<int16_t>(std::clamp<float>(scaled, Sample<16>::Min, Sample<16>::Max));
    }
  }
}

}  // namespace

void VorbisPacketDecoder::Decode(const Packet& packet, DecodedPcm& pcm) {
  switch (m_Expected) {
    case Stage::Identification:
      m_Expected =
          ReadHeader(packet.Bytes) && Format().IsValid() ? Stage::Comments : Stage::Nothing;
      break;
    case Stage::Comments:
      // Whatever the packet holds, the library is given the fixed empty header, because it refuses
      // a set-up header before it has seen a comment header.
      m_Expected = ReadHeader(NoComments) ? Stage::Setup : Stage::Nothing;
      break;
    case Stage::Setup:
      m_Expected = StartSynthesis(packet.Bytes) ? Stage::Audio : Stage::Nothing;
      break;
    case Stage::Audio:
      Synthesize(packet, pcm);
      break;
    case Stage::Nothing:
      break;
  }
}

PcmFormat VorbisPacketDecoder::Format() const {
  return VorbisPcmFormat(static_cast<int32_t>(m_Vorbis.Info.rate), m_Vorbis.Info.channels);
}

double VorbisPacketDecoder::NominalBitrate() const {
  return static_cast<double>(std::max(m_Vorbis.Info.bitrate_nominal, 0L));
}

bool VorbisPacketDecoder::ReadHeader(ByteView header) {
  ogg_packet packet = ToLibraryPacket({header});
  return vorbis_synthesis_headerin(&m_Vorbis.Info, &m_Vorbis.Comment, &packet) == 0;
}

bool VorbisPacketDecoder::StartSynthesis(ByteView setupHeader) {
  // The order matters: the budget is checked before the library unpacks the codebooks, and each
  // later call builds on what the one before it set up.
  return FitsCodebookBudget(setupHeader) && ReadHeader(setupHeader) &&
         vorbis_synthesis_init(&m_Vorbis.Dsp, &m_Vorbis.Info) == 0 &&
         vorbis_block_init(&m_Vorbis.Dsp, &m_Vorbis.Block) == 0;
}

void VorbisPacketDecoder::Synthesize(const Packet& packet, DecodedPcm& pcm) {
  ogg_packet audio = ToLibraryPacket(packet);
  // A packet that the library refuses gives no samples, but the stage stays at Audio and the next
  // packet is tried.
  if (vorbis_synthesis(&m_Vorbis.Block, &audio) != 0) return;
  vorbis_synthesis_blockin(&m_Vorbis.Dsp, &m_Vorbis.Block);

  float** planes = nullptr;
  const int frames = vorbis_synthesis_pcmout(&m_Vorbis.Dsp, &planes);
  // The first audio packet gives no frames, since each block is overlapped with the one before it.
  if (frames <= 0) return;
  Interleave(planes, m_Vorbis.Info.channels, frames, pcm.Extend16(Format(), frames).data());
  // Marks the frames as consumed; otherwise the next call would hand them out again.
  vorbis_synthesis_read(&m_Vorbis.Dsp, frames);
}

// The library only reads the bytes.
ogg_packet VorbisPacketDecoder::ToLibraryPacket(const Packet& packet) {
  // The library takes an identification header only from a packet marked as the beginning of the
  // stream, hence the test of the stage.
  return {.packet = const_cast<uint8_t*>(packet.Bytes.data()),
          .bytes = static_cast<long>(packet.Bytes.size()),
          .b_o_s = m_Expected == Stage::Identification,
          .e_o_s = packet.EndsStream,
          .granulepos = packet.GranulePosition,
          .packetno = m_PacketNumber++};
}

}  // namespace tonvert
