// Tells frames from bytes that only look like a header, and sound frames from others.
#pragma once

#include "codecs/mpeg/frame_header.h"
#include "codecs/mpeg/mpeg_params.h"

namespace tonvert::MPEG_DECODER {

// Expectations without a sample rate accept any frame.
bool MeetsExpectations(const CFrameHeader& header, const MpegExpectations& expected);

// The whole size of the ID3 tag, of either version, that `bytes` start with.
std::optional<size_t> TagSize(ByteView bytes);

// How many bytes behind a frame IsVouchedFor needs to see.
inline constexpr size_t Lookahead = 10;

// Whether the frame at the front of `bytes` is followed by a header of its layer and sample rate,
// which may be a byte early or late, by a tag, or by the end of `bytes`.
bool IsVouchedFor(const CFrameHeader& header, ByteView bytes);

// Whether `frame` holds an encoder's seek table ("Xing", "Info" or "VBRI") in place of audio.
bool IsVbrHeader(const CFrameHeader& header, ByteView frame);

// Whether the side information of a layer III `frame` has values that no encoder writes.
bool IsDamaged(const CFrameHeader& header, ByteView frame);

}  // namespace tonvert::MPEG_DECODER
