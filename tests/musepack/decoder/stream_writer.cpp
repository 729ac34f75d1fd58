/*
 * Makes Musepack test streams: FrameMaker draws random frames that the format can express, and
 * StreamWriter encodes them bit by bit. Frames must be written in the order they were drawn,
 * because noise and scale factor differences carry on from one frame to the next. PutFrame writes
 * a body in the layout of the version, then the samples, and last fills in the length. Stream
 * packs the collected bits into bytes and can be called at any point.
 */
#include "tests/musepack/decoder/stream_writer.h"

#include "musepack/decoder/noise_generator.h"
#include "musepack/decoder/version7_codes.h"

namespace tonvert::test {
namespace {

using namespace MPC;
using namespace MPC_DECODER;

bool IsCoded(const CodedFrame& frame, int band) {
  return frame.Resolution[Left][band] != 0 || frame.Resolution[Right][band] != 0;
}

// Differences in this range have a code of their own, and 4 is the escape for the others.
bool IsSmallStep(int difference) { return difference >= -5 && difference <= 3; }

bool SendsScaleFactors(const StreamSetup& setup, const CodedFrame& frame, int channel, int band) {
  const int resolution = frame.Resolution[channel][band];
  if (setup.IsVersionF7()) return resolution != 0;
  const bool intensity = channel == Right && band >= setup.IsStartBand;
  // From IsStartBand on, the right channel has no resolution of its own, but it still needs scale
  // factors to rebuild its sound from the left samples.
  return resolution > 0 || resolution == -1 || (intensity && frame.Resolution[Left][band] != 0);
}

// Calls visit(channel, band) in the order of the version.
template <class Visit>
void ForEachBand(const StreamSetup& setup, Visit visit) {
  // VersionF7 goes through all bands of one channel and then the other, while the older versions
  // alternate channels within a band. All 32 bands are visited, so the callbacks must pass over
  // those that are not coded.
  for (int i = 0; i < 64; ++i) setup.IsVersionF7() ? visit(i / 32, i % 32) : visit(i % 2, i / 2);
}

class FrameMaker {
 public:
  explicit FrameMaker(const StreamSetup& setup) : m_Setup(setup) {}

  const CodedFrame& Next() {
    m_Frame.Resolution = {};
    const int last = Draw(0, 3) == 0 ? Draw(0, m_Setup.MaxBand) : m_Setup.MaxBand;
    for (int band = 0; band <= last; ++band) DrawResolutions(band);
    // Samples are drawn in the order in which they are written, because the noise of resolution -1
    // is not sent: the decoder makes it itself and must take the same numbers for the same bands.
    ForEachBand(m_Setup, [&](int channel, int band) {
      if (SendsScaleFactors(m_Setup, m_Frame, channel, band)) DrawScaleFactors(channel, band);
      DrawSamples(m_Frame.Resolution[channel][band], m_Frame.Samples[channel][band]);
    });
    // The reference is to the one frame that the next call overwrites, so callers must copy it.
    return m_Frame;
  }

 private:
  int Draw(int low, int high) { return low + static_cast<int>(m_Random() % (high - low + 1)); }

  void DrawResolutions(int band) {
    const bool hasRight = m_Setup.IsVersionF7() || band < m_Setup.IsStartBand;
    for (int channel = 0; channel < (hasRight ? 2 : 1); ++channel) {
      PerBand<int>& resolution = m_Frame.Resolution[channel];
      do {
        resolution[band] = Draw(m_Setup.IsVersionF7() ? -2 : -3, Draw(0, 1) ? 2 : 17);
      } while ((resolution[band] < 0 || resolution[band] > 15) &&
               (band == 0 || !IsSmallStep(resolution[band] - resolution[band - 1])));
    }
    const int right = m_Setup.IsVersionF7() ? 0 : m_Frame.Resolution[Right][band];
    // The range follows what can be sent: two bits in steps of 4 for -3, four bits for -2, and
    // otherwise one bit.
    const int midSide = right == -3 ? 4 * Draw(0, 3) : Draw(0, right == -2 ? 15 : 1);
    m_Frame.MidSide[band] = m_Setup.Header.MidSide && hasRight ? midSide : 0;
  }

  // Loud, but short of clipping.
  void DrawScaleFactors(int channel, int band) {
    ScaleFactorIndices& indices = m_Frame.ScaleFactors[channel][band];
    for (int block = 0; block < BlockCount; ++block) {
      // Both ranges have their loudest end at a factor of about 1/32, since the index counts up in
      // VersionF7 and down in the older versions.
      const int index = m_Setup.IsVersionF7() ? Draw(88, 100) : Draw(20, 32);
      // Half of the later blocks repeat the one before, so that all patterns of equal indices
      // occur.
      indices[block] = block > 0 && Draw(0, 1) ? indices[block - 1] : static_cast<int8_t>(index);
    }
  }

  void DrawSamples(int resolution, QuantizedSamples& samples) {
    const int offset = QuantizerOffset[std::max(resolution, 0)];
    // Above 7 the samples are sent as plain bits after adding the offset. These can hold an even
    // count of numbers, 0 to 2 * offset + 1, and so one more than the symmetric range.
    const int highest = resolution > 7 ? offset + 1 : offset;
    for (int32_t& sample : samples) {
      sample = resolution == -1 ? m_Noise.Next() : Draw(-offset, highest);
    }
  }

  StreamSetup m_Setup;
  CodedFrame m_Frame;
  NoiseGenerator m_Noise;
  std::mt19937 m_Random;
};

}  // namespace

std::vector<CodedFrame> RandomFrames(const StreamSetup& setup, size_t count) {
  FrameMaker maker(setup);
  std::vector<CodedFrame> frames;
  while (frames.size() < count) frames.push_back(maker.Next());
  return frames;
}

StreamWriter::StreamWriter(const StreamSetup& setup)
    : m_Setup(setup), m_Codes(setup.IsVersionF7() ? VersionF7Codes : Version7Codes) {
  WriteStreamHeader(setup.Header, *this);
}

void StreamWriter::PutBits(int count, uint32_t value) {
  while (count-- > 0) m_Bits.push_back((value >> count) & 1);
}

void StreamWriter::PutFrame(const CodedFrame& frame, int surplusBits) {
  // The length is known only after the body is written, so 20 bits are reserved and filled in
  // below. It counts the surplus bits but not itself.
  PutBits(20, 0);
  const size_t body = m_Bits.size();
  m_Setup.IsVersionF7() ? PutBodyVersionF7(frame) : PutBodyVersion7(frame);
  ForEachBand(m_Setup, [&](int channel, int band) { PutSamples(frame, channel, band); });
  m_Bits.insert(m_Bits.end(), surplusBits, true);
  for (size_t bit = 0; bit < 20; ++bit) {
    // The lowest bit of the length goes right before the body and the highest 20 places before it.
    m_Bits[body - 1 - bit] = ((m_Bits.size() - body) >> bit) & 1;
  }
}

Bytes StreamWriter::Stream() const {
  std::vector<uint32_t> words((m_Bits.size() + 31) / 32);
  // The first bit becomes the highest of a 32-bit word, and unused bits at the end stay 0. The
  // words are then copied as they lie in memory, so a low-endian machine puts the last eight bits
  // of each word first.
  for (size_t i = 0; i < m_Bits.size(); ++i) words[i / 32] |= uint32_t{m_Bits[i]} << (31 - i % 32);
  return ToBytes(AsBytes(std::span(words)));
}

void StreamWriter::PutCode(const CodeTable& table, int value) {
  PutBits(table.CodeOf(value).Length, table.CodeOf(value).Bits);
}

void StreamWriter::PutBodyVersion7(const CodedFrame& frame) {
  for (int band = 0; band <= m_Setup.MaxBand; ++band) {
    PutResolution(frame, Left, band);
    if (band >= m_Setup.IsStartBand) continue;
    PutResolution(frame, Right, band);
    if (!m_Setup.Header.MidSide || !IsCoded(frame, band)) continue;
    const int right = frame.Resolution[Right][band];
    // For -3 the value is a multiple of 4, so 12 is sent as 3 in two bits.
    PutBits(right == -3 ? 2 : right == -2 ? 4 : 1, frame.MidSide[band] / (right == -3 ? 4 : 1));
  }
  // All patterns come before the first scale factor here, while VersionF7 sends both together for
  // each band.
  ForEachBand(m_Setup, [&](int channel, int band) { PutPattern(frame, channel, band); });
  ForEachBand(m_Setup, [&](int channel, int band) { PutScaleFactors(frame, channel, band); });
}

void StreamWriter::PutBodyVersionF7(const CodedFrame& frame) {
  int last = BandCount - 1;
  while (last >= 0 && !IsCoded(frame, last)) --last;
  PutCode(LastBandCodes, last);
  ForEachBand(m_Setup, [&](int channel, int band) {
    if (band <= last) PutResolution(frame, channel, band);
  });
  for (int band = 0; band <= last; ++band) {
    if (m_Setup.Header.MidSide && IsCoded(frame, band)) PutBits(1, frame.MidSide[band]);
  }
  ForEachBand(m_Setup, [&](int channel, int band) {
    PutPattern(frame, channel, band);
    PutScaleFactors(frame, channel, band);
  });
}

void StreamWriter::PutResolution(const CodedFrame& frame, int channel, int band) {
  const PerBand<int>& resolution = frame.Resolution[channel];
  if (band > 0) {
    const int difference = resolution[band] - resolution[band - 1];
    // A step from 2 to 9 is 7, so the escape 4 is sent and then 9 in plain bits. This needs a
    // resolution from 0 to 15, as a negative one would lose its sign.
    PutCode(m_Codes.ResolutionDifference, IsSmallStep(difference) ? difference : 4);
    if (IsSmallStep(difference)) return;
  }
  PutBits(4, resolution[band]);
}

void StreamWriter::PutPattern(const CodedFrame& frame, int channel, int band) {
  if (!SendsScaleFactors(m_Setup, frame, channel, band)) return;
  const auto [first, second, third] = frame.ScaleFactors[channel][band];
  // The pattern says which blocks repeat the one before: {20, 20, 30} gives 2, {20, 30, 30} gives
  // 1 and three equal indices give 3.
  PutCode(m_Codes.ScaleFactorPattern, 2 * (first == second) + (second == third));
}

void StreamWriter::PutScaleFactors(const CodedFrame& frame, int channel, int band) {
  if (!SendsScaleFactors(m_Setup, frame, channel, band)) return;
  int& last = m_LastIndex[channel][band];
  for (int block = 0; block < BlockCount; ++block) {
    const int index = frame.ScaleFactors[channel][band][block];
    // A repeated index is already told by the pattern. The first block is always sent, even as a
    // difference of 0, because it refers to the last index sent for this channel and band, often
    // in an earlier frame.
    if (block > 0 && index == last) continue;
    // Going from 100 to 88 is -12, so 8 is sent as the escape and then 88 itself.
    const bool escapes = std::abs(index - last) > 7;
    PutCode(m_Codes.ScaleFactorDifference, escapes ? 8 : index - last);
    if (escapes) PutBits(m_Setup.IsVersionF7() ? 7 : 6, index);
    last = index;
  }
}

void StreamWriter::PutSamples(const CodedFrame& frame, int channel, int band) {
  const int resolution = frame.Resolution[channel][band];
  const QuantizedSamples& q = frame.Samples[channel][band];
  if (resolution <= 0 || resolution > MaxResolution) return;
  if (resolution > 7) {
    for (const int32_t sample : q) PutBits(resolution - 1, sample + QuantizerOffset[resolution]);
    return;
  }
  // Two tables can code the same samples. A random choice puts both to use without changing the
  // audio.
  const int choice = m_Random() % 2;
  PutBits(1, choice);
  const CodeTable& table = m_Codes.Samples(resolution, choice);
  if (resolution == 1) {
    for (int i = 0; i < BandSamples; i += 3) {
      // Three samples from -1 to 1 become one number from 0 to 26: three times -1 gives 0, and
      // three times 1 gives 26.
      PutCode(table, q[i] + 3 * q[i + 1] + 9 * q[i + 2] + 13);
    }
  } else if (resolution == 2) {
    // Two samples from -2 to 2 become a number from 0 to 24 in the same way, so -2 and -2 give 0.
    for (int i = 0; i < BandSamples; i += 2) PutCode(table, q[i] + 5 * q[i + 1] + 12);
  } else {
    for (const int32_t sample : q) PutCode(table, sample);
  }
}

}  // namespace tonvert::test
