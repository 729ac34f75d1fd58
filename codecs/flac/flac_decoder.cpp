/*
 * Finds FLAC frames in a run of bytes and turns them into PCM. Step looks at the front of the
 * input and takes it for a stream header, a frame, a metadata block, a tag or junk; each case
 * answers with the bytes to pass over or asks for more. Since a frame does not tell its length,
 * TryFrame repeats the decoding as the input grows, and remembers how much to wait for.
 */
#include "codecs/flac/flac_decoder.h"

#include <algorithm>

#include "codecs/flac/flac_format.h"
#include "core/format_error.h"
#include "core/id3.h"

namespace tonvert::FLAC {
namespace {

constexpr std::string_view StreamMarker = "fLaC";
constexpr uint8_t FirstSyncByte = 0xFF;

// A metadata block starts with a flag for the last one, its type, and its length in three bytes.
constexpr size_t BlockHeaderSize = 4;
constexpr uint32_t LastBlockFlag = 0x80000000;
constexpr uint32_t BlockLengthBits = 0x00FFFFFF;
constexpr uint32_t StreamInfoHeader = 34;

// Twice the PCM of the largest block: 65535 samples of 32 bits in eight channels.
constexpr size_t MaxFrameSize = 4 << 20;

// The bit masked out tells fixed from variable block sizes, and both are accepted. A third byte of
// 0xFF would hold the forbidden sample rate code 15.
bool StartsWithFrameSync(ByteView bytes) {
  return bytes[0] == FirstSyncByte && (bytes[1] & 0xFE) == 0xF8 && bytes[2] != FirstSyncByte;
}

bool StartsWithStreamHeader(ByteView bytes) {
  return StartsWith(bytes, StreamMarker) &&
         (LoadBe<uint32_t>(&bytes[StreamMarker.size()]) & ~LastBlockFlag) == StreamInfoHeader;
}

}  // namespace

CFlacDecoder::CFlacDecoder(const PcmFormat& announced) : m_Announced(WithFlacLayout(announced)) {
  RequireFormat(announced.SampleRate >= 0 && announced.Channels <= MaxChannels);
}

// The next stream must not inherit a metadata state or a waiting size. The last frame's size may
// stay, as it only guides when to try again.
void CFlacDecoder::DecodeLast(ByteView rest, DecodedPcm& pcm) {
  ScanningDecoder::DecodeLast(rest, pcm);
  m_InMetadata = false;
  m_BytesForNextTry = 0;
  m_Budget = {};
}

DecoderInfo CFlacDecoder::Info() const {
  return {.Name = "Flac", .Format = m_Frames.Format().IsValid() ? m_Frames.Format() : m_Announced};
}

size_t CFlacDecoder::Step(ByteView input, bool isLast, DecodedPcm& pcm) {
  // No frame is shorter than this either.
  if (input.size() < Id3HeaderSize) return NeedMoreInput;
  if (StartsWithStreamHeader(input)) return StartStream(input);
  // Tested before the metadata, so that a frame is found even if no block was flagged as the last.
  // A block header cannot be mistaken for one, as 0xFF would mean the forbidden type 127.
  if (StartsWithFrameSync(input)) return TryFrame(input, isLast, pcm);
  if (m_InMetadata) return SkipMetadataBlock(input);
  if (const auto size = Id3TagSize(input)) return *size;
  return JunkBefore<FirstSyncByte, StreamMarker[0], 'I'>(input);
}

size_t CFlacDecoder::StartStream(ByteView input) {
  if (input.size() < FrameDecoder::StreamHeaderSize) return NeedMoreInput;
  m_Frames.StartStream(input.first<FrameDecoder::StreamHeaderSize>());
  return StreamMarker.size() + SkipMetadataBlock(input.subspan(StreamMarker.size()));
}

// The length comes from the header alone, so the result may reach beyond the end of `input`.
size_t CFlacDecoder::SkipMetadataBlock(ByteView input) {
  const auto header = LoadBe<uint32_t>(input.data());
  m_InMetadata = (header & LastBlockFlag) == 0;
  return BlockHeaderSize + (header & BlockLengthBits);
}

size_t CFlacDecoder::TryFrame(ByteView input, bool isLast, DecodedPcm& pcm) {
  m_InMetadata = false;
  const bool canWait = !isLast && input.size() < MaxFrameSize;
  if (canWait && input.size() < m_BytesForNextTry) return NeedMoreInput;

  const auto [result, size] =
      m_Frames.Decode(input.first(std::min(input.size(), MaxFrameSize)), pcm);
  // With 1000 bytes at hand and a last frame of 8000, the next try waits for 10000.
  if (result == FrameDecoder::Outcome::Incomplete && canWait) {
    // Doubling keeps the time linear. Going by the last frame, one more try mostly does it.
    m_BytesForNextTry = std::max(2 * input.size(), m_LastFrameSize + m_LastFrameSize / 4);
    return NeedMoreInput;
  }
  m_BytesForNextTry = 0;
  // A frame still incomplete when waiting is over counts as a false start too.
  if (result != FrameDecoder::Outcome::Decoded) return m_Budget.StepAfterFalseStart(size);
  m_Budget.Earn(size);
  m_LastFrameSize = size;
  return size;
}

}  // namespace tonvert::FLAC
