#pragma once

#include <filesystem>

#include "core/bytes.h"
#include "core/grow_buffer.h"
#include "core/pcm_format.h"

namespace tonvert {

enum class AfterFlush {
  StreamGoesOn,    // the encoder takes more PCM
  StreamFinished,  // more PCM needs a new encoder
};

// Turns PCM into one format.
//
// A constructor throws FormatError for settings that it cannot encode. Later calls throw only
// std::bad_alloc, after which the encoder is fit for nothing but destruction.
class Encoder {
 public:
  virtual ~Encoder() = default;

  // The PCM that this encoder takes. The mask names the speakers that the stream will really hold.
  virtual PcmFormat InputFormat() const = 0;

  // Tells, before any PCM, the speakers of the source. A lossless encoder whose header names none
  // may take them as its InputFormat's, to spare the audio a remix.
  virtual void OfferChannelMask(uint32_t /*mask*/) {}

  // The end of a stream is padded with silence to a multiple of this many sample frames. It is 1
  // where a stream can have any length.
  virtual size_t FrameLength() const { return 1; }

  // Encodes every whole coded frame's worth from the front of `pcm`, appends the result, and
  // returns the bytes consumed. The rest is offered again, at the front of the next call's PCM.
  // `pcm` holds one or more whole sample frames and is aligned for its samples.
  virtual size_t Encode(ByteView pcm, GrowBuffer& output) = 0;

  // Ends the stream: encodes what Encode left of the padded PCM, and appends all that is still held
  // inside, so that the last input sample can be decoded.
  virtual AfterFlush Flush(ByteView /*rest*/, GrowBuffer& /*output*/) {
    return AfterFlush::StreamGoesOn;
  }

  // Completes the tag at the start of the finished file, for a format that has one.
  virtual void WriteVbrHeader(const std::filesystem::path& /*file*/) {}
};

}  // namespace tonvert
