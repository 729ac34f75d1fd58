#include "codecs/g72x/g72x.h"

#include <array>
#include <cstdint>
#include <cstdlib>

// The second needs the first.
// clang-format off
#include <spandsp/telephony.h>
#include <spandsp/g726.h>
// clang-format on

#include "codecs/g711/g711.h"
#include "core/format_error.h"
#include "core/samples.h"

namespace tonvert {
namespace {

constexpr size_t GroupCodes = 128;
using Codes = std::array<uint8_t, GroupCodes>;

constexpr size_t GroupBytes(int bitsPerCode) { return GroupCodes * bitsPerCode / 8; }

constexpr std::string_view NameOf(CodecType type) {
  return type == CodecType::G721 ? "G.721" : type == CodecType::G723 ? "G.723" : "G.726";
}

// The library names a coder by its bit rate at 8000 Hz.
g726_state_t* NewState(int bitsPerCode, int pcmCoding) {
  return Allocated(g726_init(nullptr, bitsPerCode * 8000, pcmCoding, G726_PACKING_NONE));
}

void Pack(const Codes& codes, int bitsPerCode, uint8_t* bytes) {
  unsigned held = 0;
  int heldBits = 0;
  for (const uint8_t code : codes) {
    held |= code << heldBits;
    heldBits += bitsPerCode;
    for (; heldBits >= 8; heldBits -= 8, held >>= 8) *bytes++ = static_cast<uint8_t>(held);
  }
}

// Returns the number of whole codes.
int Unpack(ByteView bytes, int bitsPerCode, Codes& codes) {
  unsigned held = 0;
  int heldBits = 0;
  int count = 0;
  for (const uint8_t byte : bytes) {
    held |= byte << heldBits;
    for (heldBits += 8; heldBits >= bitsPerCode; heldBits -= bitsPerCode, held >>= bitsPerCode) {
      codes[count++] = static_cast<uint8_t>(held & ((1u << bitsPerCode) - 1));
    }
  }
  return count;
}

// Where loud audio overshoots full scale, the library's linear output wraps around, which is a
// click. Its u-law output is limited instead, so the two are then far apart.
int16_t Unwrapped(int16_t linear, uint8_t muLaw) {
  constexpr int FarApart = 4096;  // four of u-law's largest steps
  const int limited = MuLaw::DecodeSample(muLaw);
  if (std::abs(linear - limited) < FarApart) return linear;
  return static_cast<int16_t>(limited < 0 ? Sample<16>::Min : Sample<16>::Max);
}

}  // namespace

CG72x::CG72x(const G72xParams& params)
    : BlockDecoder({.Name = NameOf(params.Type), .Format = {params.SampleRate, 1}},
                   GroupBytes(Validated(params).BitsPerCode)),
      BlockEncoder({params.SampleRate, 1}, GroupCodes),
      m_BitsPerCode(params.BitsPerCode),
      m_Linear(NewState(m_BitsPerCode, G726_ENCODING_LINEAR)),
      m_MuLaw(NewState(m_BitsPerCode, G726_ENCODING_ULAW)) {}

void CG72x::FreeState(g726_state_s* state) { g726_free(state); }

void CG72x::DecodeBlock(ByteView group, DecodedPcm& pcm) {
  Codes codes;
  const int count = Unpack(group, m_BitsPerCode, codes);
  const std::span<int16_t> samples = Extend(pcm, count);
  g726_decode(m_Linear.get(), samples.data(), codes.data(), count);

  std::array<int16_t, GroupCodes / sizeof(int16_t)> muLawStorage;  // the library fills it bytewise
  g726_decode(m_MuLaw.get(), muLawStorage.data(), codes.data(), count);
  const ByteView muLaw = AsBytes(std::span(muLawStorage));
  for (int i = 0; i < count; ++i) samples[i] = Unwrapped(samples[i], muLaw[i]);
}

void CG72x::EncodeBlock(std::span<const int16_t> samples, GrowBuffer& output) {
  Codes codes;
  g726_encode(m_Linear.get(), codes.data(), samples.data(), GroupCodes);
  Pack(codes, m_BitsPerCode, output.Extend(GroupBytes(m_BitsPerCode)).data());
}

}  // namespace tonvert
