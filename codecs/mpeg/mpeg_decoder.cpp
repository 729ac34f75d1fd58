/*
 * Finds MPEG audio frames in a byte stream and decodes them one by one to 16-bit PCM with
 * libmpg123. Step looks at the start of the input and returns how many bytes are dealt with, be it
 * a tag, junk or a frame, or asks for more. TakeFrame decides whether the library has to start
 * afresh, and DecodeFrame runs it. m_LastFrame and m_JunkBytes link the steps: they show whether a
 * frame follows directly on the last one or whether frames were lost in between.
 */
#include "codecs/mpeg/mpeg_decoder.h"

#include <algorithm>
#include <new>

#include "codecs/mpeg/frame_finder.h"
#include "core/format_error.h"
#include "core/id3.h"
#include "core/samples.h"

namespace tonvert::MPEG_DECODER {
namespace {

// Layer III at 8 kbit/s and 24000 Hz: 72 * 8000 / 24000 = 24 bytes. Less junk than this cannot
// have been a frame.
constexpr size_t SmallestFrameSize = 24;

constexpr std::array<std::string_view, 4> NamesByLayer = {"MPEG", "MPEG Layer 1", "MPEG Layer 2",
                                                          "MPEG Layer 3"};
constexpr std::array<std::string_view, 3> Layer3NamesByVersion = {
    "MPEG 1 Layer 3", "MPEG 2 Layer 3", "MPEG 2.5 Layer 3"};

// The index relies on the versions counting up from 1 in the order of the array.
std::string_view NameOf(const CFrameHeader& header) {
  return header.GetLayer() == 3 ? Layer3NamesByVersion[static_cast<int>(header.GetVersion()) - 1]
                                : NamesByLayer[header.GetLayer()];
}

WaveTag TagOfLayer(int layer) {
  return layer == 0 ? WaveTag::Unknown : layer == 3 ? WaveTag::Mp3 : WaveTag::Mpeg;
}

PcmFormat FormatOf(const CFrameHeader& header) {
  return PcmFormat{header.GetSampleRate(), header.GetChannels()}.Normalized();
}

}  // namespace

CMpegDecoder::CMpegDecoder(const MpegExpectations& expected)
    : m_Library(Allocated(mpg123_new(nullptr, nullptr))), m_Expected(Validated(expected)) {
  // Without read-ahead the library decodes a frame without waiting for the next one, as
  // DecodeFrame needs.
  constexpr long Flags = MPG123_QUIET | MPG123_NO_READAHEAD | MPG123_IGNORE_INFOFRAME;
  constexpr long EveryRate = 0;
  mpg123_param(m_Library.get(), MPG123_FLAGS, Flags, 0);
  mpg123_param(m_Library.get(), MPG123_INDEX_SIZE, 0, 0);  // it would grow with the stream
  // Clears the library's default formats, so that the 16-bit one added next is the only output it
  // can choose.
  mpg123_format_none(m_Library.get());
  mpg123_format2(m_Library.get(), EveryRate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
}

void CMpegDecoder::DecodeLast(ByteView rest, DecodedPcm& pcm) {
  ScanningDecoder::DecodeLast(rest, pcm);
  // Junk at the end has no frame behind it and must not count as lost frames if more input
  // follows.
  m_JunkBytes = 0;
}

DecoderInfo CMpegDecoder::Info() const {
  if (!m_LastFrame) {
    return {.Name = NamesByLayer[m_Expected.Layer],
            .Format = {m_Expected.SampleRate, m_Expected.Channels},
            .Tag = TagOfLayer(m_Expected.Layer)};
  }
  return {.Name = NameOf(*m_LastFrame),
          .Format = FormatOf(*m_LastFrame),
          .Bitrate = m_LastFrame->GetBitrate() * 1000.0,
          .Tag = TagOfLayer(m_LastFrame->GetLayer()),
          .ErrorFrames = Sample<32>::Saturate(m_ErrorFrames)};
}

size_t CMpegDecoder::Step(ByteView input, bool isLast, DecodedPcm& pcm) {
  if (input.size() < Lookahead) return NeedMoreInput;
  // The three letters of an ID3v1 tag are too little to go by in the middle of junk.
  if (const auto size = m_JunkBytes == 0 ? TagSize(input) : Id3TagSize(input)) return *size;

  const auto header = CFrameHeader::Read(input);
  if (!header || (!m_LastFrame && !MeetsExpectations(*header, m_Expected))) return SkipJunk(input);

  // A frame that carries straight on from the last one needs no other to vouch for it.
  const bool carriesOn = m_LastFrame && m_JunkBytes == 0 && header->HasFormatOf(*m_LastFrame);
  const size_t size = header->GetFrameSize();
  // A frame that does not carry on needs the bytes behind it as well, for IsVouchedFor to look at.
  // At the end of the input there is nothing to wait for.
  if (!isLast && input.size() < size + (carriesOn ? 0 : Lookahead)) return NeedMoreInput;
  // A frame cut off by the end of the input is dropped as junk.
  if (input.size() < size || !(carriesOn || IsVouchedFor(*header, input))) return SkipJunk(input);

  TakeFrame(*header, input.first(size), pcm);
  return size;
}

size_t CMpegDecoder::SkipJunk(ByteView input) {
  const size_t size = JunkBefore<CFrameHeader::FirstByte, 'I'>(input);
  m_JunkBytes += size;
  return size;
}

void CMpegDecoder::TakeFrame(const CFrameHeader& header, ByteView frame, DecodedPcm& pcm) {
  const bool framesWereLost = m_LastFrame && m_JunkBytes >= SmallestFrameSize;
  // Estimates the loss by the size of the current frame: 1000 bytes before a frame of 417 count as
  // 2, and 30 bytes as 1.
  if (framesWereLost) m_ErrorFrames += std::max<int64_t>(m_JunkBytes / frame.size(), 1);

  // The library must not take main data from a frame that is not the one before.
  const bool isVbrHeader = IsVbrHeader(header, frame);
  // The first frame needs this too, since the constructor does not open the feed.
  if (framesWereLost || isVbrHeader || !m_LastFrame || !header.HasFormatOf(*m_LastFrame)) Restart();
  m_LastFrame = header;
  m_JunkBytes = 0;
  // This frame holds no audio and is no error, but as m_LastFrame it lets the next frame carry
  // straight on.
  if (isVbrHeader) return;

  // A damaged frame is decoded too, as it may hold main data of the frames behind it.
  const auto samples = DecodeFrame(frame);
  if (samples && !IsDamaged(header, frame)) {
    pcm.BufferFor(FormatOf(header)).Append(*samples);
  } else {
    ++m_ErrorFrames;
  }
}

std::optional<ByteView> CMpegDecoder::DecodeFrame(ByteView frame) {
  if (mpg123_feed(m_Library.get(), frame.data(), frame.size()) != MPG123_OK) throw std::bad_alloc();

  uint8_t* samples = nullptr;
  size_t size = 0;
  int result = MPG123_NEW_FORMAT;
  // The library announces a new format before it gives any samples, so the same frame is asked for
  // again.
  while (result == MPG123_NEW_FORMAT) {
    result = mpg123_decode_frame(m_Library.get(), nullptr, &samples, &size);
  }
  // The view points into the library's own buffer and has to be used before the next call to it.
  if (result == MPG123_OK) return ByteView(samples, size);
  // Drops what was fed, or it would run into the next frame.
  Restart();
  return std::nullopt;
}

void CMpegDecoder::Restart() {
  if (mpg123_open_feed(m_Library.get()) != MPG123_OK) throw std::bad_alloc();
}

}  // namespace tonvert::MPEG_DECODER
