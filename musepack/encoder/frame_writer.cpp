/*
 * Serialises coded frames into a bit stream, each preceded by its length in bits. A frame is first
 * built in a body buffer, because its length is known only at the end, and is then moved into the
 * stream, which leaves the buffer empty for the next one. The body holds resolutions, mid/side
 * flags, scale factors and samples, in that order. Scale factors are coded against a memory that
 * lasts from frame to frame, so frames must be written in stream order.
 */
#include "musepack/encoder/frame_writer.h"

#include <span>

#include "musepack/code_tables.h"

namespace tonvert::MPC_ENCODER {
namespace {

// A scale factor is sent whole at least this often, so that a decoder recovers from a lost frame.
constexpr int RefreshFrames = 32;

void Put(BitWriter& bits, Code code) { bits.PutBits(code.Length, code.Bits); }

// Whether a table whose last value is its `escape` has a code for `difference`.
bool HasCode(const CodeTable& table, int escape, int difference) {
  return difference >= table.FirstValue && difference < escape;
}

// A negative resolution counts as coded too: the band gets its flag and scale factors, though
// WriteSamples writes nothing for it.
bool IsCoded(const CodedFrame& frame, int band) {
  return frame.Channels[0].Resolution[band] != 0 || frame.Channels[1].Resolution[band] != 0;
}

void WriteResolutions(std::span<const int32_t> resolutions, BitWriter& bits) {
  const CodeTable& table = VersionF7Codes.ResolutionDifference;
  bits.PutBits(ResolutionBits, resolutions[0]);
  for (size_t band = 1; band < resolutions.size(); ++band) {
    const int difference = resolutions[band] - resolutions[band - 1];
    if (HasCode(table, ResolutionEscape, difference)) {
      Put(bits, table.CodeOf(difference));
    } else {
      // The escape code announces a resolution sent whole, for a step that the table cannot
      // express.
      Put(bits, table.CodeOf(ResolutionEscape));
      bits.PutBits(ResolutionBits, resolutions[band]);
    }
  }
}

// Takes the shorter of the resolution's two tables.
template <int GroupSamples>
void WriteHuffmanSamples(const CodedChannel& channel, int band, BitWriter& bits) {
  const int resolution = channel.Resolution[band];
  const int levels = 2 * QuantizerOffset[resolution] + 1;
  const auto& tableA = VersionF7Codes.Samples(resolution, 0).Codes;
  const auto& tableB = VersionF7Codes.Samples(resolution, 1).Codes;
  std::array<int, BandSamples / GroupSamples> groups{};
  int savedByB = 0;
  for (int group = 0; group < std::ssize(groups); ++group) {
    for (int i = GroupSamples - 1; i >= 0; --i) {
      // Packs the group into one table index, with the first sample as the lowest digit. With 3
      // levels, the samples 2, 0, 1 give 2 + 0 * 3 + 1 * 9 = 11. Each sample must lie from 0 to
      // levels - 1.
      groups[group] =
          groups[group] * levels + channel.QuantizedSample[group * GroupSamples + i][band];
    }
    savedByB += tableA[groups[group]].Length - tableB[groups[group]].Length;
  }
  // On a tie table B is taken. The bit goes ahead of the codes, since they cannot be read without
  // knowing the table.
  const bool useB = savedByB >= 0;
  bits.PutBits(1, useB);
  for (const int group : groups) Put(bits, (useB ? tableB : tableA)[group]);
}

void WriteSamples(const CodedChannel& channel, int band, BitWriter& bits) {
  const int resolution = channel.Resolution[band];
  if (resolution == 1) {
    WriteHuffmanSamples<SamplesPerCode(1)>(channel, band, bits);
  } else if (resolution == 2) {
    WriteHuffmanSamples<SamplesPerCode(2)>(channel, band, bits);
  } else if (resolution > MaxHuffmanResolution) {
    for (const auto& row : channel.QuantizedSample) bits.PutBits(resolution - 1, row[band]);
  } else if (resolution > 0) {
    WriteHuffmanSamples<1>(channel, band, bits);
  }
}

}  // namespace

void FrameWriter::WriteFrame(const CodedFrame& frame, BitWriter& stream) {
  WriteBody(frame);
  stream.PutBits(FrameLengthBits, static_cast<uint32_t>(m_Body.HeldBits()));
  stream.Take(m_Body);
}

void FrameWriter::WriteBody(const CodedFrame& frame) {
  // Trailing bands without content are cut off. If none is left, the code for -1 is the whole body
  // and the scale factor memory stays untouched.
  int bands = BandCount;
  while (bands > 0 && !IsCoded(frame, bands - 1)) --bands;
  Put(m_Body, LastBandCodes.CodeOf(bands - 1));
  if (bands == 0) return;

  for (const CodedChannel& channel : frame.Channels) {
    WriteResolutions(std::span(channel.Resolution).first(bands), m_Body);
  }
  for (int band = 0; band < bands; ++band) {
    if (IsCoded(frame, band)) m_Body.PutBits(1, frame.MidSide[band]);
  }
  for (int c = 0; c < ChannelCount; ++c) {
    const CodedChannel& channel = frame.Channels[c];
    for (int band = 0; band < bands; ++band) {
      ScaleFactorMemory& memory = m_Memory[c][band];
      if (channel.Resolution[band] != 0) WriteScaleFactors(channel.ScaleFactorIndex[band], memory);
      // Counts frames in which the band is not coded as well. After a whole value in one frame the
      // count reaches 32 by the 32nd frame after it, which forces the next whole value.
      ++memory.FramesSinceWhole;
    }
  }
  for (const CodedChannel& channel : frame.Channels) {
    for (int band = 0; band < bands; ++band) WriteSamples(channel, band, m_Body);
  }
}

void FrameWriter::WriteScaleFactors(const ScaleFactorIndices& indices, ScaleFactorMemory& memory) {
  // Block 0 never counts as a repeat, even of the previous frame's last index. For indices 20, 20,
  // 23 only the second block is flagged and skipped, and the third is sent as a difference of 3.
  const auto repeats = [&](int block) { return block > 0 && indices[block] == indices[block - 1]; };
  const int pattern = repeats(1) * RepeatFlag(1) + repeats(2) * RepeatFlag(2);
  Put(m_Body, VersionF7Codes.ScaleFactorPattern.CodeOf(pattern));

  const CodeTable& table = VersionF7Codes.ScaleFactorDifference;
  for (int block = 0; block < BlockCount; ++block) {
    if (repeats(block)) continue;
    const int difference = indices[block] - memory.LastIndex;
    if (HasCode(table, ScaleFactorEscape, difference) && memory.FramesSinceWhole < RefreshFrames) {
      Put(m_Body, table.CodeOf(difference));
    } else {
      Put(m_Body, table.CodeOf(ScaleFactorEscape));
      m_Body.PutBits(ScaleFactorBits, indices[block]);
      // Resetting here lets the later blocks of this frame go back to differences.
      memory.FramesSinceWhole = 0;
    }
    memory.LastIndex = indices[block];
  }
}

}  // namespace tonvert::MPC_ENCODER
