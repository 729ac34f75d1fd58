#include "codecs/mpeg/mp2_encoder.h"

#include <algorithm>
#include <new>

#include "codecs/mpeg/frame_header.h"
#include "core/format_error.h"

namespace tonvert {
namespace {

constexpr size_t FrameSamples = TWOLAME_SAMPLES_PER_FRAME;
constexpr size_t FilterbankDelay = 481;  // of analysis and synthesis together
constexpr int FrameRoom = 2048;          // the largest frame has 1728 bytes

// The library's own version of model 2 always writes to stderr. This is its revision of that model.
constexpr int PsychoacousticModel = 4;

// The library writes to stderr of whatever it refuses, so it is given nothing of the kind.
bool IsAllowed(const Mp2EncoderParams& params) {
  const auto version = VersionWithRate(params.SampleRate);
  const int mode = static_cast<int>(params.Mode);
  if (!version || version == MpegVersion::Mpeg25 || mode < 1 || mode > MaxChannels) return false;

  const int bitrate = params.Bitrate;
  if (bitrate == 0 || std::ranges::count(BitratesOf(*version, 2), bitrate) == 0) return false;
  if (version == MpegVersion::Mpeg2) return true;
  return params.Mode == Mp2Mode::Mono ? bitrate <= 192 : bitrate == 64 || bitrate >= 96;
}

TWOLAME_MPEG_mode LibraryMode(Mp2Mode mode) {
  switch (mode) {
    case Mp2Mode::Mono:
      return TWOLAME_MONO;
    case Mp2Mode::JointStereo:
      return TWOLAME_JOINT_STEREO;
    case Mp2Mode::DualChannel:
      return TWOLAME_DUAL_CHANNEL;
    default:
      return TWOLAME_STEREO;
  }
}

}  // namespace

CMp2Encoder::CMp2Encoder(const Mp2EncoderParams& params)
    : BlockEncoder(PcmFormat{params.SampleRate, params.Channels()}.Normalized(), FrameSamples,
                   FilterbankDelay),
      m_Library(Allocated(twolame_init())) {
  RequireFormat(IsAllowed(params));
  twolame_options* const library = m_Library.get();
  twolame_set_verbosity(library, 0);
  twolame_set_in_samplerate(library, params.SampleRate);
  twolame_set_num_channels(library, params.Channels());
  twolame_set_mode(library, LibraryMode(params.Mode));
  twolame_set_bitrate(library, params.Bitrate);
  twolame_set_padding(library, TWOLAME_PAD_ALL);  // keeps the bit rate exact at 44100 Hz
  twolame_set_error_protection(library, true);
  twolame_set_energy_levels(library, true);
  twolame_set_psymodel(library, PsychoacousticModel);
  RequireFormat(twolame_init_params(library) == 0);
}

void CMp2Encoder::EncodeBlock(std::span<const int16_t> samples, GrowBuffer& output) {
  const int size = twolame_encode_buffer_interleaved(m_Library.get(), samples.data(), FrameSamples,
                                                     output.Extend(FrameRoom).data(), FrameRoom);
  output.DropBack(FrameRoom - std::max(size, 0));
  if (size <= 0) throw std::bad_alloc();
}

}  // namespace tonvert
