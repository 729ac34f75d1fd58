/*
 * Turns coded audio into PCM, or PCM into coded audio, by feeding an AcmStream with windows of
 * whole source blocks. The constructor settles the PCM side, opens the stream in one direction and
 * derives the source block, on which the window size rests. Convert does the work for both
 * directions and leaves a tail shorter than a block to the caller; Flush hands that tail to the
 * stream and has it finish. The decoding calls then cut the new PCM back to whole frames.
 */
#include "codecs/acm/acm_driver.h"

#include <algorithm>
#include <array>

#include "codecs/acm/acm_stream.h"
#include "core/format_error.h"

namespace tonvert {
namespace {

// A driver is offered about this much at a time: no less than any block or frame.
constexpr size_t LargestWindow = 65536;

WaveFormat PcmSideOf(const WaveFormat& coded) {
  const WaveTag tag = coded.wFormatTag;
  // These formats code each sample by itself, so 16-bit PCM is settled here; for others the
  // installed codecs are asked.
  const bool isSampleBySample = tag == WaveTag::Pcm || tag == WaveTag::Alaw || tag == WaveTag::Ulaw;
  return isSampleBySample ? WaveFormat::FromPlainPcm(coded.ToPcm16()) : SuggestAcmFormat(coded);
}

PcmFormat SamplesOf(const WaveFormat& pcm, const WaveFormat& coded) {
  RequireFormat(pcm.wFormatTag == WaveTag::Pcm || pcm.GetSubFormat() == SubFormatOf(WaveTag::Pcm));
  PcmFormat format = Validated(pcm.ToPcm());
  // Plain PCM names no speakers, but the channels stay those that the coded format names.
  if (format.ChannelMask == 0 && pcm.nChannels == coded.nChannels) {
    format.ChannelMask = coded.ChannelMask();
  }
  return format.Normalized();
}

std::string DescribePcmFormat(const WaveFormat& format) {
  constexpr auto ChannelWords = std::to_array<const char*>(
      {"", "Mono; ", "Stereo; ", "3 channels; ", "Quadro; ", "5 channels; ", "6 channels; ",
       "7 channels; ", "8 channels; ", "9 channels; "});
  const int bits = format.wBitsPerSample;

  std::string text = "PCM " + std::to_string(format.nSamplesPerSec) + " Hz; ";
  if (format.nChannels < ChannelWords.size()) text += ChannelWords[format.nChannels];
  if (bits == 8 || bits == 16 || bits == 24 || bits == 32) text += std::to_string(bits) + " Bit";
  return text;
}

std::string GetFormatName(const WaveFormat& coded, const AcmStream& stream) {
  const WaveTag tag = coded.wFormatTag;
  const bool isPcm = tag == WaveTag::Pcm || tag == WaveTag::Extensible;
  return isPcm ? DescribePcmFormat(coded) : stream.NameOf(tag);
}

}  // namespace

CAcmDriver::CAcmDriver(const WaveFormat& coded, Mode mode) : m_Params{.Format = coded} {
  RequireFormat(coded.ToPcm16().IsValid());
  const WaveFormat pcm = PcmSideOf(coded);
  m_Pcm = SamplesOf(pcm, coded);

  // A block size of 0 would make WindowSize divide by zero, so it counts as 1.
  const size_t codedBlock = std::max<size_t>(coded.nBlockAlign, 1);
  if (mode == Mode::Decode) {
    m_Stream = std::make_unique<AcmStream>(coded, pcm);
    m_SourceBlock = codedBlock;
  } else {
    m_Stream = std::make_unique<AcmStream>(pcm, coded);
    // The answer may be 0 or no whole number of frames: at 4 bytes a frame, 2050 bytes become 512
    // frames, or 2048 bytes, and 0 becomes one frame.
    const size_t frames = m_Stream->SourceSize(codedBlock) / m_Pcm.FrameBytes();
    m_SourceBlock = std::max<size_t>(frames, 1) * m_Pcm.FrameBytes();
  }
  m_Params.FormatName = GetFormatName(coded, *m_Stream);
}

CAcmDriver::~CAcmDriver() = default;

size_t CAcmDriver::Decode(ByteView input, DecodedPcm& pcm) {
  GrowBuffer& buffer = pcm.BufferFor(m_Pcm);
  const size_t start = buffer.Size();
  const size_t consumed = Convert(input, buffer);
  DropPartialFrame(buffer, start);
  return consumed;
}

void CAcmDriver::DecodeLast(ByteView rest, DecodedPcm& pcm) {
  GrowBuffer& buffer = pcm.BufferFor(m_Pcm);
  const size_t start = buffer.Size();
  Flush(rest, buffer);
  DropPartialFrame(buffer, start);
}

DecoderInfo CAcmDriver::Info() const {
  return {.Name = m_Params.FormatName,
          .Format = m_Pcm,
          .Bitrate = 8.0 * m_Params.Format.nAvgBytesPerSec};
}

AfterFlush CAcmDriver::Flush(ByteView rest, GrowBuffer& output) {
  // Whole blocks go first. Finish is called even when no tail is left, since the driver may still
  // hold data.
  const size_t consumed = Convert(rest, output);
  m_Stream->Finish(rest.subspan(consumed), WindowSize(), output);
  return AfterFlush::StreamGoesOn;
}

size_t CAcmDriver::Convert(ByteView source, GrowBuffer& destination) {
  size_t done = 0;
  while (source.size() - done >= m_SourceBlock) {
    const size_t size = std::min(source.size() - done, WindowSize());
    // Only a last, shorter window is cut: with blocks of 1000 bytes, 66500 bytes go as 65000 and
    // 1000 if the driver takes them whole, and 500 stay with the caller.
    const size_t used =
        ConvertWindow(source.subspan(done, size - size % m_SourceBlock), destination);
    if (used == 0) break;
    done += used;
  }
  return done;
}

// Returns 0 only while the driver may be waiting for more.
size_t CAcmDriver::ConvertWindow(ByteView window, GrowBuffer& destination) {
  const std::optional<size_t> used = m_Stream->Convert(window, destination);
  if (!used) {
    // One by one, so that only the blocks that it rejects are lost.
    return ForEachBlock(window, m_SourceBlock,
                        [&](ByteView block) { m_Stream->Convert(block, destination); });
  }
  // A window never grows beyond WindowSize, so a driver that takes nothing of a full one would be
  // offered the same bytes without end. They count as used, to move on.
  const bool isStuck = *used == 0 && window.size() == WindowSize();
  return isStuck ? window.size() : *used;
}

void CAcmDriver::DropPartialFrame(GrowBuffer& pcm, size_t start) const {
  pcm.DropBack((pcm.Size() - start) % m_Pcm.FrameBytes());
}

size_t CAcmDriver::WindowSize() const {
  // Blocks of 1000 bytes give 65000; a block larger than LargestWindow is a window by itself.
  return std::max<size_t>(LargestWindow / m_SourceBlock, 1) * m_SourceBlock;
}

}  // namespace tonvert
