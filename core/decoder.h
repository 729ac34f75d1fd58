#pragma once

#include <tonvert4/formats.h>

#include <string_view>

#include "core/bytes.h"
#include "core/decoded_pcm.h"
#include "core/pcm_format.h"

namespace tonvert {

// What a decoder knows of its stream so far.
struct DecoderInfo {
  std::string_view Name{};         // UTF-8; lives as long as the decoder
  PcmFormat Format{};              // rate and channels are 0 until they are known
  double Bitrate = 0;              // bit/s; 0 stands for the bit rate of the decoded PCM
  WaveTag Tag = WaveTag::Unknown;  // set where the stream says more than its header's tag
  int32_t ErrorFrames = 0;
};

// Turns one format into PCM.
//
// A constructor throws FormatError for a header that it cannot decode. Later calls throw only
// std::bad_alloc, after which the decoder is fit for nothing but destruction.
class Decoder {
 public:
  virtual ~Decoder() = default;

  // Decodes every frame that it can from the front of `input`, appends the PCM, and returns the
  // bytes consumed. The rest is offered again, at the front of the next call's input.
  //
  // The input is untrusted, has any alignment and may be cut anywhere; the PCM does not depend on
  // the cuts. Bad data is skipped, so what is left or kept inside never passes the format's largest
  // frame or header by much, and time is linear in the input even at one byte a call.
  virtual size_t Decode(ByteView input, DecodedPcm& pcm) = 0;

  // Ends the stream with what Decode left: decodes all that can be, and gives up any PCM held
  // inside. Decode may follow, with more of the same stream or with the start of another.
  virtual void DecodeLast(ByteView rest, DecodedPcm& pcm) { Decode(rest, pcm); }

  virtual DecoderInfo Info() const = 0;
};

}  // namespace tonvert
