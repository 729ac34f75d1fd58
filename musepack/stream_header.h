#pragma once

#include <array>
#include <cstdint>

#include "core/bytes.h"

namespace tonvert::MPC {

enum class StreamVersion : uint8_t {
  Version7 = 0x07,
  Version17 = 0x17,  // read like version 7 in every respect
  VersionF7 = 0xF7,
};

struct MpcStreamHeader {
  // The first frame follows at once, inside the seventh word.
  static constexpr int Bits = 200;
  static constexpr size_t SignatureBytes = 4;

  StreamVersion Version = StreamVersion::VersionF7;
  uint32_t FrameCount = 0;  // 0 where the writer did not know it
  bool IntensityStereo = false;
  bool MidSide = false;
  int32_t MaxBand = 0;  // 0 leaves it to the nominal bit rate
  int32_t Profile = 0;
  int32_t SampleRateIndex = 0;
  bool TrueGapless = false;  // one more frame may follow the last, to complete the filter's output
  int32_t EncoderVersion = 0;

  // Version 0xF7 always holds 44100 Hz, whatever its index says.
  constexpr int32_t SampleRate() const {
    constexpr std::array<int32_t, 4> Rates = {44100, 48000, 37800, 32000};
    return Rates[Version == StreamVersion::VersionF7 ? 0 : SampleRateIndex];
  }

  bool operator==(const MpcStreamHeader&) const = default;
};

// Whether `bytes` start with "MP+" and a known version.
inline bool StartsWithSignature(ByteView bytes) {
  if (bytes.size() < MpcStreamHeader::SignatureBytes || !StartsWith(bytes, "MP+")) return false;
  const StreamVersion version{bytes[3]};
  return version == StreamVersion::Version7 || version == StreamVersion::Version17 ||
         version == StreamVersion::VersionF7;
}

// The layout: calls visit(bits, field) for each field in order. Those that nothing here uses are
// written as constants and ignored when read.
template <class Visit>
void ForEachField(MpcStreamHeader& header, Visit visit) {
  const auto constant = [&](int bits, uint32_t value) { visit(bits, value); };
  visit(8, header.Version);
  constant(24, 0x2B504D);  // "MP+"
  visit(32, header.FrameCount);
  visit(1, header.IntensityStereo);
  visit(1, header.MidSide);
  visit(6, header.MaxBand);
  visit(4, header.Profile);
  constant(2, 0);  // link
  visit(2, header.SampleRateIndex);
  constant(16, 0);  // maximum level
  constant(32, 0);  // title gain and peak
  constant(32, 0);  // album gain and peak
  visit(1, header.TrueGapless);
  constant(11, 0);  // samples in the last frame
  constant(20, 0);  // reserved
  visit(8, header.EncoderVersion);
}

// Appends the header through writer.PutBits(bits, value). Each value must fit its field.
template <class Writer>
void WriteStreamHeader(MpcStreamHeader header, Writer& writer) {
  ForEachField(header,
               [&](int bits, auto field) { writer.PutBits(bits, static_cast<uint32_t>(field)); });
}

// Takes a header, whose signature the caller has checked, from reader.ReadBits(bits).
template <class Reader>
MpcStreamHeader ReadStreamHeader(Reader& reader) {
  MpcStreamHeader header;
  ForEachField(header, [&]<class Field>(int bits, Field& field) {
    field = static_cast<Field>(reader.ReadBits(bits));
  });
  return header;
}

}  // namespace tonvert::MPC
