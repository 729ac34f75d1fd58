#include "musepack/decoder/frame_finder.h"

#include <algorithm>

namespace tonvert::MPC_DECODER {
namespace {

using namespace MPC;

// The body of a silent frame, and a little more than the longest that the syntax allows.
constexpr int64_t MinBodyBits = 8;
constexpr int64_t MaxBodyBits = ChannelCount * BandCount * (BandSamples * (MaxResolution - 1) + 64);

// Follows the last frame of versions 7 and 0x17.
constexpr int ValidSamplesBits = 11;

// A single frame can be sound by chance, and a silent one is little more than a set bit in zeros.
constexpr int MinRunFrames = 2;
constexpr int64_t MinRunBits = 128;

// Past its allowance, the search reads no more than SearchEffort bits for each that it passes, even
// in input that is made to look like frames everywhere.
constexpr int64_t SearchEffort = 4;
constexpr int64_t SearchAllowance = 64 * MaxBodyBits;

// Where the frame at `position` ends, by its length field.
int64_t FrameEnd(ByteView bytes, int64_t position) {
  return position + FrameLengthBits + BitReader(bytes, position).ReadBits(FrameLengthBits);
}

}  // namespace

FrameFinder::Found FrameFinder::Next(const StreamInput& input) {
  for (;; ++m_Position) {
    if (m_Position == m_Expected && HasCountedFrames()) return FindGaplessFrame(input);
    if (m_Position + FrameLengthBits > BitReader::BitsIn(input.Bytes)) return Found::EndOfInput;
    const Match signature = MatchSignature(input);
    if (signature == Match::Yes) return Found::EndOfStream;
    const Match frame = signature == Match::No ? MatchFrame(input) : Match::NeedsInput;
    if (frame == Match::NeedsInput) return Found::EndOfInput;
    if (frame == Match::Yes) return Accept(input.Bytes);
  }
}

size_t FrameFinder::Release() {
  const int64_t passed = m_Position - m_Position % WordBits;
  for (int64_t* position : {&m_Position, &m_Expected, &m_GaplessFrame}) {
    *position = std::max(*position - passed, Nowhere);
  }
  m_BitsReleased += passed;
  return BitReader::BytesFor(passed);
}

// Whether the frame at `position` has a possible length, and lies within the input.
FrameFinder::Match FrameFinder::MatchLength(const StreamInput& input, int64_t position) {
  const Match cutShort = input.IsLast ? Match::No : Match::NeedsInput;
  const int64_t available = BitReader::BitsIn(input.Bytes);
  const int64_t body = position + FrameLengthBits;
  if (body > available) return cutShort;
  const int64_t end = FrameEnd(input.Bytes, position);
  if (end - body < MinBodyBits || end - body > MaxBodyBits) return Match::No;
  return end > available ? cutShort : Match::Yes;
}

// Looks for a header at the bytes of a word, once no frame was found at the word's first bit.
FrameFinder::Match FrameFinder::MatchSignature(const StreamInput& input) const {
  if (m_Position % WordBits != 1 || (m_Position == m_Expected && m_FramesSkipped == 0)) {
    return Match::No;
  }
  const ByteView word = input.Bytes.subspan(BitReader::WordOffsetOf(m_Position));
  if (word.size() < 2 * BitReader::WordBytes) return input.IsLast ? Match::No : Match::NeedsInput;
  for (size_t offset = 0; offset < BitReader::WordBytes; ++offset) {
    if (StartsWithSignature(word.subspan(offset))) return Match::Yes;
  }
  return Match::No;
}

// After Yes the reader holds the frame at the present position.
FrameFinder::Match FrameFinder::MatchFrame(const StreamInput& input) {
  if (m_Position != m_Expected && m_Position != m_GaplessFrame) return MatchRun(input);
  const Match length = MatchLength(input, m_Position);
  if (length == Match::NeedsInput) return length;
  const FrameState state =
      length == Match::Yes ? ReadFrameAt(input.Bytes, m_Position) : FrameState::Bad;
  if (state == FrameState::Sound) return Match::Yes;
  if (m_Position == m_Expected) SkipByLength(input.Bytes, state);
  return Match::No;
}

FrameFinder::Match FrameFinder::MatchRun(const StreamInput& input) {
  // The lengths alone rule out nearly every position.
  int64_t end = m_Position;
  for (int frames = 0; frames < MinRunFrames || end - m_Position < MinRunBits; ++frames) {
    const Match length = MatchLength(input, end);
    if (length != Match::Yes) return length;
    end = FrameEnd(input.Bytes, end);
  }
  if (m_BitsRead > SearchEffort * (m_BitsReleased + m_Position) + SearchAllowance) return Match::No;
  for (int64_t frame = m_Position; frame < end; frame = FrameEnd(input.Bytes, frame)) {
    if (ReadFrameAt(input.Bytes, frame) != FrameState::Sound) return Match::No;
  }
  ReadFrameAt(input.Bytes, m_Position);
  m_FramesSkipped = 1;  // all that is certain
  return Match::Yes;
}

FrameState FrameFinder::ReadFrameAt(ByteView bytes, int64_t position) {
  const int64_t end = FrameEnd(bytes, position);
  BitReader bits(bytes.first(BitReader::BytesFor(end)), position + FrameLengthBits);
  const FrameState state = m_Reader.ReadFrame(bits, end);
  m_BitsRead += bits.Position() - position;
  return state;
}

FrameFinder::Found FrameFinder::Accept(ByteView bytes) {
  m_Reader.Keep();
  m_FramesPassed += m_FramesSkipped + 1;
  m_FramesSkipped = 0;
  m_Position = m_Expected = FrameEnd(bytes, m_Position);
  m_GaplessFrame = Nowhere;
  return Found::Frame;
}

void FrameFinder::SkipByLength(ByteView bytes, FrameState state) {
  const bool isFirst = m_FramesSkipped == 0;
  // Without a frame count, a bad frame is the only sign that the field after the last one is here.
  const bool mayBeEnd = isFirst && m_Setup.Header.FrameCount == 0 && m_Setup.Header.TrueGapless &&
                        !m_Setup.IsVersionF7();
  if (mayBeEnd) {
    m_GaplessFrame = m_Position + ValidSamplesBits;
  } else if (isFirst && state == FrameState::BadSamples) {
    m_Reader.Keep();  // the next frame's scale factors are differences from these
  }
  ++m_FramesSkipped;
  const int64_t end = FrameEnd(bytes, m_Position);
  const bool inZeros = !isFirst && end == m_Position + FrameLengthBits;
  m_Expected = inZeros ? Nowhere : end;
}

bool FrameFinder::HasCountedFrames() const {
  const uint32_t count = m_Setup.Header.FrameCount;
  return count != 0 && m_FramesPassed + m_FramesSkipped >= count;
}

FrameFinder::Found FrameFinder::FindGaplessFrame(const StreamInput& input) {
  const MpcStreamHeader& header = m_Setup.Header;
  if (!header.TrueGapless || m_FramesPassed > header.FrameCount) return Found::EndOfStream;
  const int64_t position = m_Position + (m_Setup.IsVersionF7() ? 0 : ValidSamplesBits);
  const Match length = MatchLength(input, position);
  if (length == Match::NeedsInput) return Found::EndOfInput;
  if (length == Match::No || ReadFrameAt(input.Bytes, position) != FrameState::Sound) {
    return Found::EndOfStream;
  }
  m_Position = position;
  return Accept(input.Bytes);
}

}  // namespace tonvert::MPC_DECODER
