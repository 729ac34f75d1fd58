/*
 * Converts a stream's set-up between a struct and its 24 configuration bytes. Parse checks the
 * values before it hands them out, and the other methods rely on that: Bytes and ChannelMask check
 * nothing themselves, so a cookie filled in by hand should pass IsValid first.
 */
#include "codecs/alac/alac_cookie.h"

#include <array>

#include "core/channel_mask.h"
#include "core/format_error.h"

namespace tonvert::APPLE_LOSSLESS {
namespace {

using enum Speaker;

// The atom's version and flags, then the configuration with its big-endian fields.
constexpr size_t VersionSize = 4;
// Offsets 4, 10 to 11 and 16 to 19 have no constant below: Parse skips them and Bytes leaves them
// zero. Parse does not read the packet size either.
constexpr size_t ConfigSize = 24;
constexpr size_t FrameLengthAt = 0;
constexpr size_t BitsPerSampleAt = 5;
constexpr size_t RiceHistoryMultiplierAt = 6;
constexpr size_t RiceInitialHistoryAt = 7;
constexpr size_t RiceLimitAt = 8;
constexpr size_t ChannelsAt = 9;
constexpr size_t MaxPacketSizeAt = 12;
constexpr size_t SampleRateAt = 20;

// Far above what encoders use. It bounds the memory that a cookie can ask for.
constexpr uint32_t MaxFrameLength = 1 << 16;

// What a packet of verbatim samples needs besides them, at most.
constexpr uint32_t VerbatimOverheadBits = 58;

// Indexed by the channel count less one. The length of this table is also the channel limit in
// IsValid.
constexpr std::array Layouts = {MaskOf(FL),
                                MaskOf(FL, FR),
                                MaskOf(FL, FR, FC),
                                MaskOf(FL, FR, FC, BC),
                                MaskOf(FL, FR, FC, BL, BR),
                                MaskOf(FL, FR, FC, LFE, BL, BR),
                                MaskOf(FL, FR, FC, LFE, BL, BR, BC),
                                MaskOf(FL, FR, FC, LFE, BL, BR, FLC, FRC)};

}  // namespace

AlacCookie AlacCookie::Parse(ByteView bytes) {
  // Must come before the call to last, which needs at least that many bytes to be there.
  RequireFormat(bytes.size() >= ConfigSize);
  const ByteView config = bytes.last(ConfigSize);
  return Validated(AlacCookie{.FrameLength = LoadBe<uint32_t>(&config[FrameLengthAt]),
                              .BitsPerSample = config[BitsPerSampleAt],
                              .RiceHistoryMultiplier = config[RiceHistoryMultiplierAt],
                              .RiceInitialHistory = config[RiceInitialHistoryAt],
                              .RiceLimit = config[RiceLimitAt],
                              .Channels = config[ChannelsAt],
                              .SampleRate = LoadBe<int32_t>(&config[SampleRateAt])});
}

std::vector<uint8_t> AlacCookie::Bytes() const {
  // The vector starts out zeroed, which supplies the version and flags.
  std::vector<uint8_t> bytes(VersionSize + ConfigSize);
  const std::span config = std::span(bytes).last(ConfigSize);
  StoreBe<uint32_t>(&config[FrameLengthAt], FrameLength);
  config[BitsPerSampleAt] = BitsPerSample;
  config[RiceHistoryMultiplierAt] = RiceHistoryMultiplier;
  config[RiceInitialHistoryAt] = RiceInitialHistory;
  config[RiceLimitAt] = RiceLimit;
  config[ChannelsAt] = Channels;
  // For 4096 stereo frames of 16 bits this is (131072 + 58) / 8 = 16391. The largest values that
  // IsValid accepts give about 2^24 bits, far from overflowing 32.
  StoreBe<uint32_t>(&config[MaxPacketSizeAt],
                    (FrameLength * Channels * BitsPerSample + VerbatimOverheadBits) / 8);
  StoreBe<int32_t>(&config[SampleRateAt], SampleRate);
  return bytes;
}

// Needs 1 to 8 channels. The default of 0 has no entry and would index before the table.
uint32_t AlacCookie::ChannelMask() const { return Layouts[Channels - 1]; }

bool AlacCookie::IsValid() const {
  const bool knownDepth =
      BitsPerSample == 16 || BitsPerSample == 20 || BitsPerSample == 24 || BitsPerSample == 32;
  // A sample rate of 2^31 or more was read as negative, so it fails here too. The two Rice history
  // values may be anything, but a limit of 0 is refused.
  return knownDepth && FrameLength > 0 && FrameLength <= MaxFrameLength && RiceLimit > 0 &&
         Channels > 0 && Channels <= Layouts.size() && SampleRate > 0;
}

}  // namespace tonvert::APPLE_LOSSLESS
