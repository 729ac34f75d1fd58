#pragma once

#include "codecs/vorbis/library_state.h"
#include "core/decoded_pcm.h"

namespace tonvert {

// Decodes the packets of one Vorbis stream. After a bad header it ignores them all.
class VorbisPacketDecoder {
 public:
  struct Packet {
    ByteView Bytes;
    int64_t GranulePosition = -1;  // the samples up to its end, where the page states that
    bool EndsStream = false;
  };

  void Decode(const Packet& packet, DecodedPcm& pcm);

  // Tells the library that its count of samples is off.
  void NoteLostPackets() { ++m_PacketNumber; }

  // The comments are of no use here and may hold pictures: that packet may be given empty.
  bool ExpectsComments() const { return m_Expected == Stage::Comments; }

  // The format and bit rate are known once the three headers are in.
  bool HasHeaders() const { return m_Expected == Stage::Audio; }
  PcmFormat Format() const;
  double NominalBitrate() const;

 private:
  enum class Stage { Identification, Comments, Setup, Audio, Nothing };

  bool ReadHeader(ByteView header);
  bool StartSynthesis(ByteView setupHeader);
  void Synthesize(const Packet& packet, DecodedPcm& pcm);
  ogg_packet ToLibraryPacket(const Packet& packet);

  VorbisState m_Vorbis;
  Stage m_Expected = Stage::Identification;
  int64_t m_PacketNumber = 0;
};

}  // namespace tonvert
