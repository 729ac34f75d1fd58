#include "codecs/aac/aac_decoder.h"

#include <algorithm>
#include <cmath>

#include "core/id3.h"
#include "core/samples.h"

namespace tonvert::AAC_DECODER {
namespace {

// With all of its 16 programmes, and their comments.
constexpr size_t MaxAdifHeaderSize = 6144;

// The configuration for raw frames; empty without a usable one. Where it contradicts the chunk
// header's rate, which may be doubled by SBR, the header holds.
std::vector<uint8_t> RawSetupOf(const AacDecoderParams& params) {
  const ByteView given = params.AudioSpecificConfig;
  if (given.empty() || AdtsHeader::Parse(given) || !FaadDecoder::Open(given)) return {};

  const uint32_t rateIndex = AacConfig::Parse(given).RateIndex;
  const bool contradicts = params.SampleRate > 0 &&
                           rateIndex != AacRateIndexOf(params.SampleRate) &&
                           rateIndex != AacRateIndexOf(params.SampleRate / 2);
  if (contradicts && AacChannelMaskOf(params.Channels) != 0 && !StartsWith(given, "ADIF")) {
    return AacConfig::For(AacObjectType::Main, params.SampleRate, params.Channels).Bytes();
  }
  return {given.begin(), given.end()};
}

// What the chunk header says, until the stream has spoken. Mono is reported with the stereo mask.
PcmFormat AnnouncedFormat(const AacDecoderParams& params) {
  const PcmFormat format = {params.SampleRate, params.Channels, 16,
                            AacChannelMaskOf(std::max(params.Channels, 2))};
  return format.IsValid() ? format : PcmFormat{};
}

// Whether `bytes` start with an ADTS frame, and the header of another of its kind behind it.
bool StartsAdtsFrames(ByteView bytes) {
  const std::optional<AdtsHeader> header = AdtsHeader::Parse(bytes);
  if (!header || header->FrameSize > bytes.size()) return false;
  const std::optional<AdtsHeader> next = AdtsHeader::Parse(bytes.subspan(header->FrameSize));
  return next && next->Config == header->Config;
}

// Junk in front of ADTS frames can pass for a raw frame: their sync reads as its end.
bool RunsIntoAdtsFrames(ByteView bytes, size_t rawFrameSize) {
  for (size_t at = 0; at < rawFrameSize; ++at) {
    if (StartsAdtsFrames(bytes.subspan(at))) return true;
  }
  return false;
}

}  // namespace

void BitrateEstimate::AddFrame(size_t size) {
  constexpr double FramesPerSecond = 43.07;  // as at 44100 Hz, whatever the rate
  constexpr int FramesPerRenewal = 43;
  constexpr uint64_t BytesForFirstEstimate = 2000;

  ++m_Frames;
  m_Bytes += size;
  const bool isDue = ++m_FramesSinceRenewal == FramesPerRenewal;
  if (isDue) m_FramesSinceRenewal = 0;
  if (isDue || (m_Kilobits == 0 && m_Bytes > BytesForFirstEstimate)) {
    const double seconds = static_cast<double>(m_Frames) / FramesPerSecond;
    m_Kilobits = std::trunc(static_cast<double>(m_Bytes) * 8 / seconds / 1000);
  }
}

CAACDecoder::CAACDecoder(const AacDecoderParams& params)
    : m_RawSetup(RawSetupOf(params)), m_Format(AnnouncedFormat(params)) {}

void CAACDecoder::DecodeLast(ByteView rest, DecodedPcm& pcm) {
  ScanningDecoder::DecodeLast(rest, pcm);
  m_IsAdtsStream = false;
  m_InSync = true;
}

DecoderInfo CAACDecoder::Info() const {
  return {.Name = "AAC",
          .Format = m_Format,
          .Bitrate = m_Bitrate.BitsPerSecond(),
          .ErrorFrames = Sample<32>::Saturate(m_SkippedBytes)};
}

size_t CAACDecoder::Step(ByteView input, bool isLast, DecodedPcm& pcm) {
  if (input.size() < std::max(AdtsHeader::Size, Id3HeaderSize) && !isLast) return NeedMoreInput;
  if (const auto header = AdtsHeader::Parse(input)) return StepAdts(*header, input, isLast, pcm);
  if (m_InSync) {
    if (const std::optional<size_t> tagSize = Id3TagSize(input)) return *tagSize;
    if (StartsWith(input, "ADIF")) return StepAdif(input, isLast);
  }
  const bool takesRaw = !m_IsAdtsStream && !m_RawSetup.empty();
  return takesRaw && MayStartRawFrame(input[0]) ? StepRaw(input, isLast, pcm) : SkipByte();
}

// A header found in junk counts only if the next one, or the end of the stream, is where it says.
size_t CAACDecoder::StepAdts(const AdtsHeader& header, ByteView input, bool isLast,
                             DecodedPcm& pcm) {
  const size_t needed = header.FrameSize + (m_InSync ? 0 : AdtsHeader::Size);
  if (input.size() < needed && !isLast) return NeedMoreInput;
  if (input.size() < header.FrameSize) return SkipByte();
  if (!m_InSync && input.size() > header.FrameSize && !StartsAdtsFrames(input)) return SkipByte();

  const ByteView frame = input.first(header.FrameSize);
  if (!m_Faad || m_AdtsConfig != header.Config) {
    m_Faad = FaadDecoder::Open(frame);
    m_AdtsConfig = header.Config;
  }
  if (!m_Faad || !m_Faad->DecodeAdts(header, frame, pcm)) return RejectFrame();
  m_IsAdtsStream = true;
  return AcceptFrame(frame.size(), header.RawBlocks);
}

size_t CAACDecoder::StepAdif(ByteView input, bool isLast) {
  if (input.size() < MaxAdifHeaderSize && !isLast) return NeedMoreInput;
  m_Faad = FaadDecoder::Open(input.first(std::min(input.size(), MaxAdifHeaderSize)));
  m_AdtsConfig.reset();
  if (!m_Faad) return SkipByte();
  const ByteView header = input.first(m_Faad->HeaderSize());
  m_RawSetup.assign(header.begin(), header.end());
  m_IsAdtsStream = false;
  return header.size();
}

size_t CAACDecoder::StepRaw(ByteView input, bool isLast, DecodedPcm& pcm) {
  if (!m_Faad || m_AdtsConfig) {
    m_Faad = FaadDecoder::Open(m_RawSetup);
    m_AdtsConfig.reset();
    if (!m_Faad) return SkipByte();
  }
  const size_t window = m_Faad->MaxFrameSize();
  if (input.size() < window && !isLast) return NeedMoreInput;

  const ByteView bytes = input.first(std::min(input.size(), window));
  const size_t size = m_Faad->Decode(bytes, pcm);
  const bool hasGivenPcm = m_Faad->Format().IsValid();
  if (size == 0 || (!hasGivenPcm && RunsIntoAdtsFrames(bytes, size))) {
    // Only decoding tells a raw frame from junk. The longer the junk, the fewer places are tried.
    constexpr int FailuresPerByte = 8;
    m_NextRawTry =
        m_SkippedBytes + std::min<int64_t>(++m_FailedRawFrames / FailuresPerByte, window);
    return RejectFrame();
  }
  if (hasGivenPcm) {
    m_RawFrameStart = input[0];
    m_FailedRawFrames = 0;
  }
  return AcceptFrame(size, 1);
}

// A frame starts with an element's type and instance, in seven bits: as a rule those of the first
// single channel or the first pair, and otherwise the same from frame to frame.
bool CAACDecoder::MayStartRawFrame(uint8_t byte) const {
  constexpr int FirstSingleChannel = 0x00;
  constexpr int FirstPair = 0x10;
  if (m_InSync) return true;
  if (m_SkippedBytes < m_NextRawTry) return false;
  const int element = byte >> 1;
  return element == FirstSingleChannel || element == FirstPair || element == m_RawFrameStart >> 1;
}

size_t CAACDecoder::AcceptFrame(size_t size, size_t rawBlocks) {
  if (m_Faad->Format().IsValid()) m_Format = m_Faad->Format();
  for (size_t block = 0; block < rawBlocks; ++block) m_Bitrate.AddFrame(size / rawBlocks);
  m_InSync = true;
  return size;
}

size_t CAACDecoder::RejectFrame() {
  m_Faad.reset();
  return SkipByte();
}

size_t CAACDecoder::SkipByte() {
  m_InSync = false;
  ++m_SkippedBytes;
  return 1;
}

}  // namespace tonvert::AAC_DECODER
