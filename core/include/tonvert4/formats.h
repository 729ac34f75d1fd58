// The numbers by which a host and the converter name audio formats.
#pragma once

#include <cstdint>

namespace tonvert {

// What ITonvert4::InitConverter takes, and what the pipelines choose their adapters by.
enum class CodecType : int32_t {
  None = 0,
  Acm = 1,
  Mp3 = 2,
  Mp2 = 3,  // decodes layers I to III
  OggVorbis = 4,
  Vox = 5,
  G721 = 6,
  G723 = 7,
  G726 = 8,
  G723_1 = 9,  // decoding only
  G729 = 10,
  Musepack = 12,
  Ac3 = 14,
  MsAdpcm = 15,
  ImaAdpcm = 16,
  Alaw = 17,
  Ulaw = 18,
  Gsm = 19,
  Pcm = 20,
  Dts = 21,  // decoding only
  Aac = 22,
  Amr = 23,
  Qcelp = 25,  // decoding only
  Flac = 36,
  Wma = 40,     // decoding only
  WmaPro = 41,  // decoding only
  Lpcm = 43,
  AppleLossless = 44,
  Qdm2 = 45,  // decoding only
  Mlp = 46,   // decoding only
  PcmBigEndian = 47,
  Current = 1000,  // the type that the format-setting methods last made current
};

// The wFormatTag of a chunk header. Any value not named here goes to the ACM bridge.
enum class WaveTag : uint16_t {
  Unknown = 0x0000,
  Pcm = 0x0001,
  MsAdpcm = 0x0002,
  Float = 0x0003,
  Alaw = 0x0006,
  Ulaw = 0x0007,
  Dts = 0x0008,
  ImaAdpcm = 0x0011,
  G723 = 0x0014,
  Vox = 0x0017,
  TrueSpeech = 0x0022,
  Gsm = 0x0031,
  G721 = 0x0040,
  G723_1 = 0x0042,
  G726Itu = 0x0045,
  Mpeg = 0x0050,
  Mp3 = 0x0055,
  G726 = 0x0064,
  G729A = 0x0083,
  Ac3 = 0x0092,
  RawAac = 0x00FF,
  Amr = 0x0136,
  Qcelp = 0x0150,
  Wma1 = 0x0160,
  Wma2 = 0x0161,
  WmaPro = 0x0162,
  Qdm2 = 0x0450,
  G729 = 0x0777,
  ImaStreamed = 0x07E1,
  Musepack = 0x0888,
  ImaQuickTime = 0x0BC9,
  Reserved = 0x0FA1,  // always refused
  ImaBitPacked = 0x0FB1,
  Ac3Dvd = 0x2000,
  DtsDvd = 0x2001,
  PcmBigEndian = 0x2752,
  Flac = 0x5555,
  Lpcm = 0x674D,
  Mlp = 0x674E,
  OggVorbis = 0x674F,
  WmaAlias = 0x9999,
  AppleLossless = 0x999A,
  Aac = 0xA106,
  AacAlias = 0xA107,
  Extensible = 0xFFFE,
};

}  // namespace tonvert
