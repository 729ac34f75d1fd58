#pragma once

#include <cstdint>

#include "core/bytes.h"
#include "musepack/decoder/frame_reader.h"

namespace tonvert::MPC_DECODER {

// A piece of input. The piece after it starts with the bytes that were not released.
struct StreamInput {
  ByteView Bytes;
  bool IsLast = false;
};

// Walks through the frames of one stream, and finds where the stream ends.
//
// Frames have no sync word. After a bad one the next is expected where its length field points. As
// that field may be damaged too, every bit on the way is tried for the start of a run of sound
// frames, and every byte for the header of another stream. Each decision waits for all the bits
// that it rests on, so nothing depends on how the input is cut.
class FrameFinder {
 public:
  enum class Found { Frame, EndOfStream, EndOfInput };

  // The first input starts with the stream's header.
  explicit FrameFinder(const StreamSetup& setup) : m_Setup(setup), m_Reader(setup) {}

  // EndOfInput asks for the next piece. After EndOfStream the finder has nothing more to find.
  Found Next(const StreamInput& input);

  const StreamSetup& Setup() const { return m_Setup; }
  bool FoundAnyFrame() const { return m_FramesPassed > 0; }

  // The frame that Next found.
  const CodedFrame& Frame() const { return m_Reader.Frame(); }

  // Gives up the words that have been passed, and returns their size in bytes.
  size_t Release();

 private:
  enum class Match { Yes, No, NeedsInput };

  static constexpr int64_t Nowhere = -1;

  static Match MatchLength(const StreamInput& input, int64_t position);
  Match MatchSignature(const StreamInput& input) const;
  Match MatchFrame(const StreamInput& input);
  Match MatchRun(const StreamInput& input);
  FrameState ReadFrameAt(ByteView bytes, int64_t position);
  Found Accept(ByteView bytes);
  void SkipByLength(ByteView bytes, FrameState state);
  bool HasCountedFrames() const;
  Found FindGaplessFrame(const StreamInput& input);

  StreamSetup m_Setup;
  FrameReader m_Reader;

  // Positions count bits from the start of the input.
  int64_t m_Position = MPC::MpcStreamHeader::Bits;
  int64_t m_Expected = m_Position;
  int64_t m_GaplessFrame = Nowhere;  // where it would be, if the frame that failed was the end

  int64_t m_FramesPassed = 0;
  int64_t m_FramesSkipped = 0;  // by their length fields, since the last sound frame
  int64_t m_BitsReleased = 0;
  int64_t m_BitsRead = 0;  // those of every attempt
};

}  // namespace tonvert::MPC_DECODER
