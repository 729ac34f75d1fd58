/*
 * Turns the bits of one frame body into resolutions, stereo data, scale factor indices and
 * quantised samples. ReadFrame starts each attempt from the kept scale factors and noise, reads
 * the side information in the layout of the stream's version, and then the samples. A body counts
 * as sound when reading ends exactly at the expected bit. Only Keep makes the state of an attempt
 * the start of the next, so a caller can try a position and drop the result.
 */
#include "musepack/decoder/frame_reader.h"

#include <algorithm>

#include "musepack/decoder/version7_codes.h"

namespace tonvert::MPC_DECODER {
namespace {

using namespace MPC;

constexpr CodeLookups Version7Lookups(Version7Codes);
constexpr CodeLookups VersionF7Lookups(VersionF7Codes);
constexpr CodeLookup LastBandLookup(LastBandCodes);

// Calls store(index, value) for `count` codes, taking two from each look at the stream.
template <class Store>
void ReadCodes(BitReader& bits, const CodeLookup& codes, int count, Store store) {
  // Two codes of the greatest length must fit into one peek, as the second is looked up without a
  // new one. `count` has to be even: an odd one would take and store one code too many.
  static_assert(2 * CodeTable::MaxLength <= WordBits);
  BitReader local = bits;  // stays in registers
  for (int i = 0; i < count; i += 2) {
    const uint64_t next = local.PeekBits();
    const CodeLookup::Entry first = codes.Find(next);
    const CodeLookup::Entry second = codes.Find(next << first.Length);
    local.Skip(first.Length + second.Length);
    store(i, first.Value);
    store(i + 1, second.Value);
  }
  bits = local;
}

// A code holds a group of samples as the digits of a number in base Levels, the first sample
// lowest. With an Offset of 1, Levels is 3, and a value of 5 for three samples gives 1, 0, -1.
template <int Resolution>
void ReadGroups(BitReader& bits, const CodeLookup& codes, QuantizedSamples& samples) {
  constexpr int GroupSize = SamplesPerCode(Resolution);
  constexpr int Offset = QuantizerOffset[Resolution];
  constexpr unsigned Levels = 2 * Offset + 1;
  ReadCodes(bits, codes, BandSamples / GroupSize, [&](int group, unsigned digits) {
    for (int i = 0; i < GroupSize; ++i, digits /= Levels) {
      samples[group * GroupSize + i] = static_cast<int32_t>(digits % Levels) - Offset;
    }
  });
}

}  // namespace

FrameReader::FrameReader(const StreamSetup& setup)
    : m_Setup(setup), m_Codes(setup.IsVersionF7() ? VersionF7Lookups : Version7Lookups) {}

FrameState FrameReader::ReadFrame(BitReader& bits, int64_t end) {
  // ResolutionsAreFrom checks every band, so those that are not read must be 0. Samples is not
  // cleared: a band of resolution 0 still holds those of an earlier read.
  m_Frame.Resolution = {};
  m_Frame.MidSide = {};
  m_Frame.ScaleFactors = m_KeptScaleFactors;
  m_NoiseState = m_KeptNoiseState;
  const bool valid =
      m_Setup.IsVersionF7() ? ReadFrameVersionF7(bits, end) : ReadFrameVersion7(bits, end);
  if (!valid) return FrameState::Bad;
  return bits.Position() == end ? FrameState::Sound : FrameState::BadSamples;
}

void FrameReader::Keep() {
  m_KeptScaleFactors = m_Frame.ScaleFactors;
  m_KeptNoiseState = m_NoiseState;
}

bool FrameReader::ReadFrameVersion7(BitReader& bits, int64_t end) {
  if (!ReadSideInfoVersion7(bits) || bits.Position() > end) return false;
  // The channels alternate within each band, while F7 has the whole left channel first. The order
  // also decides which noise a band gets, since all draw from m_NoiseState.
  for (int band = 0; band < m_BandCount; ++band) {
    for (const int channel : {Left, Right}) ReadSamples(bits, channel, band);
  }
  return true;
}

bool FrameReader::ReadFrameVersionF7(BitReader& bits, int64_t end) {
  if (!ReadSideInfoVersionF7(bits) || bits.Position() > end) return false;
  for (const int channel : {Left, Right}) {
    for (int band = 0; band < m_BandCount; ++band) ReadSamples(bits, channel, band);
  }
  return true;
}

bool FrameReader::ReadSideInfoVersion7(BitReader& bits) {
  m_BandCount = m_Setup.MaxBand + 1;
  for (int band = 0; band < m_BandCount; ++band) {
    ReadResolution(bits, Left, band);
    // The right resolution stays 0 from here on, so ReadSamples takes samples for the left channel
    // only.
    if (band >= m_Setup.IsStartBand) continue;
    ReadResolution(bits, Right, band);
    if (m_Setup.Header.MidSide && IsCoded(band)) {
      m_Frame.MidSide[band] = ReadMidSideVersion7(bits, band);
    }
  }
  // ReadSamples uses the resolutions as table indices, so they must be in range before it runs.
  if (!ResolutionsAreFrom(CoarselyRebuiltResolution)) return false;

  const auto forEachScaled = [&](auto visit) {
    for (int band = 0; band < m_BandCount; ++band) {
      for (const int channel : {Left, Right}) {
        if (HasScaleFactorsVersion7(channel, band)) visit(channel, band);
      }
    }
  };
  // The patterns of all bands come before the first scale factor, so they are held here while the
  // same walk is made twice.
  PerChannelAndBand<int> patterns{};
  forEachScaled([&](int channel, int band) {
    patterns[channel][band] = m_Codes.ScaleFactorPattern.Read(bits);
  });
  forEachScaled([&](int channel, int band) {
    ReadScaleFactors(bits, channel, band, patterns[channel][band]);
  });
  return true;
}

bool FrameReader::ReadSideInfoVersionF7(BitReader& bits) {
  m_BandCount = LastBandLookup.Read(bits) + 1;
  for (const int channel : {Left, Right}) {
    for (int band = 0; band < m_BandCount; ++band) ReadResolution(bits, channel, band);
  }
  if (!ResolutionsAreFrom(RebuiltResolution)) return false;

  for (int band = 0; band < m_BandCount; ++band) {
    if (m_Setup.Header.MidSide && IsCoded(band)) m_Frame.MidSide[band] = bits.ReadBits(1);
  }
  for (const int channel : {Left, Right}) {
    for (int band = 0; band < m_BandCount; ++band) {
      if (m_Frame.Resolution[channel][band] == 0) continue;
      ReadScaleFactors(bits, channel, band, m_Codes.ScaleFactorPattern.Read(bits));
    }
  }
  return true;
}

void FrameReader::ReadResolution(BitReader& bits, int channel, int band) {
  PerBand<int>& resolution = m_Frame.Resolution[channel];
  // The first band has no lower neighbour, so it is read as a plain value, like an escape. A plain
  // 5 and then a difference of -1 give 5 and 4.
  const int difference = band == 0 ? ResolutionEscape : m_Codes.ResolutionDifference.Read(bits);
  resolution[band] = difference == ResolutionEscape
                         ? static_cast<int>(bits.ReadBits(ResolutionBits))
                         : resolution[band - 1] + difference;
}

bool FrameReader::ResolutionsAreFrom(int lowest) const {
  const auto valid = [=](int resolution) {
    return resolution >= lowest && resolution <= MaxResolution;
  };
  return std::ranges::all_of(m_Frame.Resolution[Left], valid) &&
         std::ranges::all_of(m_Frame.Resolution[Right], valid);
}

bool FrameReader::IsCoded(int band) const {
  return m_Frame.Resolution[Left][band] != 0 || m_Frame.Resolution[Right][band] != 0;
}

// The right channel's resolution chooses the width. The two coarse bits become the top bits of a
// pan of PanBits, which puts both kinds on one scale.
int FrameReader::ReadMidSideVersion7(BitReader& bits, int band) const {
  constexpr int CoarsePanBits = 2;
  switch (m_Frame.Resolution[Right][band]) {
    case CoarselyRebuiltResolution:
      return bits.ReadBits(CoarsePanBits) << (PanBits - CoarsePanBits);
    case RebuiltResolution:
      return bits.ReadBits(PanBits);
    default:
      return bits.ReadBits(1);
  }
}

bool FrameReader::HasScaleFactorsVersion7(int channel, int band) const {
  // The right channel has no resolution of its own here, but it does have scale factors wherever
  // the left one is coded.
  if (channel == Right && band >= m_Setup.IsStartBand) return m_Frame.Resolution[Left][band] != 0;
  return HasSamples(m_Frame.Resolution[channel][band]);
}

void FrameReader::ReadScaleFactors(BitReader& bits, int channel, int band, int pattern) {
  const int indexBits = m_Setup.IsVersionF7() ? ScaleFactorBits : ScaleFactorBitsVersion7;
  ScaleFactorIndices& indices = m_Frame.ScaleFactors[channel][band];
  // Goes on from the band's last block in the kept scale factors, so a repeat flag on block 0
  // carries that index over. From 20, the steps repeat, +3, repeat give 20, 23, 23.
  int8_t index = indices.back();
  for (int block = 0; block < BlockCount; ++block) {
    if ((pattern & RepeatFlag(block)) == 0) {
      const int difference = m_Codes.ScaleFactorDifference.Read(bits);
      // Stays an int until it is clamped, since a sum too large for int8_t could wrap into the
      // valid range.
      const int next = difference == ScaleFactorEscape ? static_cast<int>(bits.ReadBits(indexBits))
                                                       : index + difference;
      // After a lost frame the differences can lead anywhere, until an escape sets them right.
      index = static_cast<int8_t>(std::clamp(next, MinScaleFactorIndex, ScaleFactorCount - 1));
    }
    indices[block] = index;
  }
}

void FrameReader::ReadSamples(BitReader& bits, int channel, int band) {
  const int resolution = m_Frame.Resolution[channel][band];
  QuantizedSamples& samples = m_Frame.Samples[channel][band];
  if (resolution == NoiseResolution) {
    for (int32_t& sample : samples) sample = m_NoiseState.Next();
  } else if (resolution > MaxHuffmanResolution) {
    for (int32_t& sample : samples) {
      sample = static_cast<int32_t>(bits.ReadBits(resolution - 1)) - QuantizerOffset[resolution];
    }
  } else if (resolution > 0) {
    // One bit chooses the code table for this band's samples, and is read before the first code.
    const int table = CodeBook::SampleTableIndex(resolution, bits.ReadBits(1));
    const CodeLookup& codes = m_Codes.Samples[table];
    if (resolution == 1) return ReadGroups<1>(bits, codes, samples);
    if (resolution == 2) return ReadGroups<2>(bits, codes, samples);
    ReadCodes(bits, codes, BandSamples, [&](int i, int value) { samples[i] = value; });
  }
}

}  // namespace tonvert::MPC_DECODER
