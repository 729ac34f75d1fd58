/*
 * Finds the codec for a wave format by looking up its tag, or the sub-format GUID of an extensible
 * format, in one of two constant tables. Reading and writing share the tables: each row says
 * whether the codec may only be read, and the caller states which use it needs. A format without a
 * suitable row goes to Acm.
 */
#include "converter/format_tags.h"

#include <algorithm>
#include <array>

namespace tonvert {
namespace {

using enum CodecType;

// The order counts: Find compares with >=, so a codec that can be written can also be read.
enum class Use { ReadOnly, ReadWrite };

// Key is a WaveTag or a SubFormat. A row that names no usage claims both directions.
template <class Key>
struct Claim {
  Key Format;
  CodecType Type;
  Use Usage = Use::ReadWrite;
};

// Several tags may lead to one codec, but a tag should have one row, as the first match decides.
// Float shows the effect of ReadOnly: it is Pcm for a decoder and Acm for an encoder.
constexpr auto Tags = std::to_array<Claim<WaveTag>>({
    {WaveTag::Pcm, Pcm},
    {WaveTag::Float, Pcm, Use::ReadOnly},
    {WaveTag::PcmBigEndian, PcmBigEndian},
    {WaveTag::Lpcm, Lpcm},
    {WaveTag::Alaw, Alaw},
    {WaveTag::Ulaw, Ulaw},
    {WaveTag::MsAdpcm, MsAdpcm},
    {WaveTag::ImaAdpcm, ImaAdpcm},
    {WaveTag::ImaStreamed, ImaAdpcm},
    {WaveTag::ImaQuickTime, ImaAdpcm},
    {WaveTag::ImaBitPacked, ImaAdpcm, Use::ReadOnly},
    {WaveTag::Vox, Vox},
    {WaveTag::G721, G721},
    {WaveTag::G723, G723},
    {WaveTag::G726, G726},
    {WaveTag::G726Itu, G726},
    {WaveTag::G723_1, G723_1, Use::ReadOnly},
    {WaveTag::G729, G729},
    {WaveTag::G729A, G729, Use::ReadOnly},
    {WaveTag::Gsm, Gsm},
    {WaveTag::Amr, Amr},
    {WaveTag::Qcelp, Qcelp, Use::ReadOnly},
    {WaveTag::Mpeg, Mp2},
    {WaveTag::Mp3, Mp3},
    {WaveTag::Aac, Aac},
    {WaveTag::AacAlias, Aac, Use::ReadOnly},
    {WaveTag::RawAac, Aac, Use::ReadOnly},
    {WaveTag::Ac3, Ac3},
    {WaveTag::Ac3Dvd, Ac3, Use::ReadOnly},
    {WaveTag::Dts, Dts, Use::ReadOnly},
    {WaveTag::DtsDvd, Dts, Use::ReadOnly},
    {WaveTag::Mlp, Mlp, Use::ReadOnly},
    {WaveTag::OggVorbis, OggVorbis},
    {WaveTag::Musepack, Musepack},
    {WaveTag::Flac, Flac},
    {WaveTag::AppleLossless, AppleLossless},
    {WaveTag::Qdm2, Qdm2, Use::ReadOnly},
    {WaveTag::Wma1, Wma, Use::ReadOnly},
    {WaveTag::Wma2, Wma, Use::ReadOnly},
    {WaveTag::WmaAlias, Wma, Use::ReadOnly},
    {WaveTag::WmaPro, WmaPro, Use::ReadOnly},
    {WaveTag::Reserved, None, Use::ReadOnly},
});

// The sub-formats of IEC 61937 that have no format tag are numbered by their CEA-861 stream type.
constexpr SubFormat CeaSubFormat(uint8_t streamType) {
  SubFormat guid = SubFormatOf(WaveTag{streamType});
  // Bytes 4 and 5 are the second field of the GUID, stored low byte first, so they read 0x0CEA.
  // Stream type 0x03 gives 00000003-0CEA-0010-8000-00AA00389B71.
  guid[4] = 0xEA;
  guid[5] = 0x0C;
  return guid;
}

constexpr WaveTag WmaProOverSpdif{0x0164};

// Each with the end of its KSDATAFORMAT_SUBTYPE_ name.
constexpr auto SubFormats = std::to_array<Claim<SubFormat>>({
    {SubFormatOf(WaveTag::Pcm), Pcm},                       // PCM
    {SubFormatOf(WaveTag::Dts), Dts, Use::ReadOnly},        // DTS
    {SubFormatOf(WaveTag::Ac3), Ac3},                       // IEC61937_DOLBY_DIGITAL
    {SubFormatOf(WmaProOverSpdif), WmaPro, Use::ReadOnly},  // IEC61937_WMA_PRO
    {CeaSubFormat(0x03), Mp2},                              // IEC61937_MPEG1
    {CeaSubFormat(0x05), Mp3},                              // IEC61937_MPEG3
    {CeaSubFormat(0x06), Aac, Use::ReadOnly},               // IEC61937_MPEG2_AAC
    {CeaSubFormat(0x0A), Ac3},                              // IEC61937_DOLBY_DIGITAL_PLUS
    {CeaSubFormat(0x0B), Dts, Use::ReadOnly},               // IEC61937_DTS_HD
    {CeaSubFormat(0x0C), Mlp, Use::ReadOnly},               // IEC61937_DOLBY_MLP
});

// A row that exists but does not allow the needed use gives the same answer as no row: Acm.
template <class Key, size_t Count>
CodecType Find(const std::array<Claim<Key>, Count>& claims, const Key& format, Use needed) {
  const auto claim = std::ranges::find(claims, format, &Claim<Key>::Format);
  return claim != claims.end() && claim->Usage >= needed ? claim->Type : Acm;
}

// The Extensible tag itself names no codec, so the GUID decides. The tables are not equivalent:
// float samples have a row under their plain tag but none as a sub-format, so there they go to
// Acm.
CodecType TypeOf(const WaveFormat& format, Use needed) {
  return format.wFormatTag == WaveTag::Extensible ? Find(SubFormats, format.GetSubFormat(), needed)
                                                  : Find(Tags, format.wFormatTag, needed);
}

}  // namespace

CodecType DecoderTypeOf(const WaveFormat& header) { return TypeOf(header, Use::ReadOnly); }

CodecType EncoderTypeOf(const WaveFormat& format) { return TypeOf(format, Use::ReadWrite); }

}  // namespace tonvert
