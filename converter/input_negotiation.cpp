/*
 * Decides whether a new chunk can go to the decoder that already runs, and offers new decoders for
 * when it can't. StartStream fixes the header and type that later chunks are measured against;
 * NoteChunk then keeps the latest header in two forms, as it was sent and as Rewrite returns it.
 * Continues tries those two first and turns to the rules by codec in Agrees when neither matches.
 * The functions that make decoders return null on failure and change no state.
 */
#include "converter/input_negotiation.h"

#include <algorithm>

#include "converter/adapters.h"
#include "converter/format_tags.h"

namespace tonvert {
namespace {

// Turns an exception from MakeDecoder, std::bad_alloc among them, into null, so that callers can
// simply test the result.
std::unique_ptr<Decoder> TryMakeDecoder(CodecType type, const WaveFormat& header) {
  try {
    return MakeDecoder(type, header);
  } catch (const std::exception&) {
    return nullptr;
  }
}

bool IsMpeg(CodecType type) { return type == CodecType::Mp2 || type == CodecType::Mp3; }

// An empty view agrees with anything, since just the common length is compared: two bytes agree
// with five that begin with the same two.
bool AgreeAsFarAsBothGo(ByteView a, ByteView b) {
  const size_t common = std::min(a.size(), b.size());
  return std::ranges::equal(a.first(common), b.first(common));
}

// A header without an extension has no configuration to compare and passes; one with an extension
// needs a stream header that has one too.
bool SameAacConfig(const WaveFormat& header, const WaveFormat& stream) {
  if (header.cbSize == 0) return true;
  return stream.cbSize != 0 && AgreeAsFarAsBothGo(AacConfigOf(header), AacConfigOf(stream));
}

bool SamePcm(const WaveFormat& header, const WaveFormat& stream) {
  return header.wFormatTag == stream.wFormatTag &&
         header.ToPcm().Normalized() == stream.ToPcm().Normalized();
}

// The block size counts for the Wave packing alone; for the others the same platform is enough.
bool SameImaPacking(const WaveFormat& header, const WaveFormat& stream) {
  const ImaPlatform platform = ImaPlatformOf(header.wFormatTag);
  return platform == ImaPlatformOf(stream.wFormatTag) &&
         (platform != ImaPlatform::Wave || header.nBlockAlign == stream.nBlockAlign);
}

}  // namespace

bool InputNegotiation::Continues(const WaveFormat& header, const DecoderInfo& running) const {
  // An exact repeat settles it at once, so a header that Rewrite changed passes whatever Agrees
  // would say of it.
  if (header == m_LastSent || header == m_LastRewritten) return true;
  return DecoderTypeOf(header) == m_Type && Agrees(header, running.Format);
}

bool InputNegotiation::Agrees(const WaveFormat& header, const PcmFormat& found) const {
  const WaveFormat& stream = m_StreamHeader;
  const int32_t rate = header.SampleRate();
  const int32_t channels = header.nChannels;
  // The sender may keep the rate it first gave or take over the decoder's: with 24000 in the
  // stream header and 48000 found, both pass.
  const bool sameRate = rate == stream.SampleRate() || rate == found.SampleRate;
  const bool sameChannels = channels == stream.nChannels || channels == found.Channels;
  const bool sameBits = header.wBitsPerSample == stream.wBitsPerSample;
  const bool sameBlocks = header.nBlockAlign == stream.nBlockAlign;

  switch (m_Type) {
    using enum CodecType;
    case Pcm:
      return SamePcm(header, stream);
    case Acm:
      return SamePcm(header, stream) && sameBlocks &&
             header.GetSubFormat() == stream.GetSubFormat();
    case Lpcm:
    case PcmBigEndian:
      return LpcmParams::FromHeader(header).Format == LpcmParams::FromHeader(stream).Format;
    case Vox:
    case G721:
    case G729:
    case Gsm:
    case Amr:
      return sameRate;
    case G723:
    case G726:
      return sameRate && sameBits;
    case Alaw:
    case Ulaw:
      return sameRate && sameChannels;
    case MsAdpcm:
      return sameRate && sameChannels && sameBlocks;
    case ImaAdpcm:
      return sameRate && sameChannels && SameImaPacking(header, stream);
    case Mp2:
    case Mp3:
      // A zero in the new header leaves that value open.
      return (rate == 0 || sameRate) && (channels == 0 || sameChannels);
    case OggVorbis:
      // Here the zero is on the decoder's side: until it reports a value, there is nothing to hold
      // the header to.
      return (found.SampleRate == 0 || sameRate) && (found.Channels == 0 || sameChannels);
    case Musepack:
      return header.nAvgBytesPerSec == stream.nAvgBytesPerSec / BytesPerKilobit * BytesPerKilobit;
    case Aac:
      return SameAacConfig(header, stream);
    case Flac:
      return sameRate && sameChannels && (sameBits || header.wBitsPerSample == found.BitsPerSample);
    case AppleLossless:
      return sameRate && sameChannels && AgreeAsFarAsBothGo(header.Extension(), stream.Extension());
    case Wma:
    case WmaPro:
    case Qdm2:
      return sameRate && sameChannels && header.cbSize == stream.cbSize;
    default:
      return true;
  }
}

std::unique_ptr<Decoder> InputNegotiation::TryDecoderFor(const WaveFormat& header) {
  return TryMakeDecoder(DecoderTypeOf(header), header);
}

std::unique_ptr<Decoder> InputNegotiation::TryDecoderAgain() const {
  // What follows may be another file, which an MPEG decoder that expects the old one would skip.
  if (IsMpeg(m_Type)) return TryMakeDecoder(CodecType::Mp2, {.wFormatTag = StreamTag()});
  return TryMakeDecoder(m_Type, m_StreamHeader);
}

void InputNegotiation::StartStream(const WaveFormat& header) {
  // All three start equal, so the opening header passes Continues even before NoteChunk has run.
  m_StreamHeader = m_LastSent = m_LastRewritten = header;
  m_Type = DecoderTypeOf(header);
}

void InputNegotiation::NoteChunk(const WaveFormat& header, const DecoderInfo& found) {
  // m_StreamHeader is left alone, so Agrees still compares with the header that opened the stream.
  // A found bit rate of 128000 is noted as 16000 bytes per second.
  m_LastSent = m_LastRewritten = header;
  m_LastRewritten.nChannels = ToField<uint16_t>(found.Format.Channels);
  m_LastRewritten.nSamplesPerSec = ToField<uint32_t>(found.Format.SampleRate);
  m_LastRewritten.nAvgBytesPerSec = ToField<uint32_t>(static_cast<int64_t>(found.Bitrate / 8));
}

void InputNegotiation::Rewrite(std::span<uint8_t> header) const {
  // Writes the 12 bytes of tag, channels, sample rate and byte rate; block size and extension stay
  // as sent. The copy doesn't check the length, so the span must hold at least those 12.
  std::ranges::copy(m_LastRewritten.Bytes().first(offsetof(WaveFormat, nBlockAlign)),
                    header.data());
}

}  // namespace tonvert
