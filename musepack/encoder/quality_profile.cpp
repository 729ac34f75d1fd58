/*
 * Turns a quality number into the settings of the encoder's stages, and a set of settings back
 * into a profile number. ProfileOfQuality copies the row of the whole quality below and blends
 * some of its fields towards the next row. ClassifyProfile searches the same table from the top
 * down with IsAtLeast, so a changed row affects both directions.
 */
#include "musepack/encoder/quality_profile.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "musepack/encoder/frame_data.h"

namespace tonvert::MPC_ENCODER {
namespace {

constexpr int MaxQuality = 10;
constexpr int FirstProfileNumber = 5;

constexpr std::array<QualityProfile, MaxQuality + 1> Profiles = {{
    // clang-format off
    {1e9f, 1, 3,  30,  30,  3, -1.0f, 0, 106,  4820, 1, 1,  1,  3, 24, 6, 9.99f},
    {1e9f, 1, 3,  30,  24,  6,  0.5f, 0, 100,  7570, 1, 1,  1,  3, 20, 6, 8},
    {1e9f, 1, 4,  30,  18,  9,  2.0f, 0,  94, 10300, 1, 1,  1,  4, 18, 6, 3},
    {  50, 2, 4,  12,  12, 12,  3.5f, 0,  88, 13090, 1, 1,  1,  5, 15, 6, 1},
    {  15, 2, 4,   6,   6, 15,  5.0f, 0,  82, 15800, 1, 1,  1,  6, 10, 6, 0.25f},
    {   5, 2, 5,   0,   0, 18,  6.5f, 1,  76, 22000, 1, 2,  1, 11,  9, 6, 0},
    {   4, 2, 5,  -6,  -6, 21,  8.0f, 2,  70, 24000, 1, 2,  1, 12,  7, 6, 0},
    {   3, 2, 5, -12, -12, 24,  9.5f, 3,  64, 24000, 1, 2,  2, 13,  5, 6, 0},
    {2.8f, 2, 5, -18, -18, 27, 11.0f, 4,  58, 24000, 1, 2,  4, 13,  4, 6, 0},
    {2.6f, 2, 5, -24, -24, 30, 12.5f, 5,  52, 24000, 1, 2,  8, 13,  4, 6, 0},
    {2.4f, 2, 5, -30, -30, 33, 14.0f, 6,  46, 24000, 1, 2, 16, 15,  2, 6, 0},
    // clang-format on
}};

// A field that is not listed keeps the value of the lower row. At quality 5.5, ToneMaskingNoise
// lies between 18 and 21 at 19.5, but MinSmr stays at 1.
constexpr std::array InterpolatedFields = {
    &QualityProfile::TransientThreshold, &QualityProfile::AthHighSlope,
    &QualityProfile::AthOffset,          &QualityProfile::ToneMaskingNoise,
    &QualityProfile::NoiseMaskingTone,   &QualityProfile::AthMax,
    &QualityProfile::Bandwidth,          &QualityProfile::AthAdaptation,
    &QualityProfile::NoiseSubstitution};

// By MidSideMode: the dB of masking distance that the mode is worth when profiles are compared.
constexpr std::array<float, 16> ProfileToneOffset = {-6, -18, -15, -18, -12, -9, -6, 0,
                                                     0,  0,   1,   1,   1,   1,  0,  1};
constexpr std::array<float, 16> ProfileNoiseOffset = {-3, -18, -15, -15, -9, -6, -3, 0,
                                                      0,  0,   0,   1,   1,  1,  0,  1};

// MidSideMode is used as an index and must lie from 0 to 15. Row 4 has mode 6 and gets -6 + 15 = 9
// dB, row 5 has mode 11 and gets 1 + 18 = 19 dB.
float ToneDistance(const QualityProfile& profile) {
  return ProfileToneOffset[profile.MidSideMode] + profile.ToneMaskingNoise;
}

float NoiseDistance(const QualityProfile& profile) {
  return ProfileNoiseOffset[profile.MidSideMode] + profile.NoiseMaskingTone;
}

// For thresholds, offsets and noise substitution the smaller value is the better one, for the rest
// the larger. MidSideMode counts through the two distances alone.
bool IsAtLeast(const QualityProfile& profile, const QualityProfile& row) {
  return profile.TransientThreshold <= row.TransientThreshold &&
         profile.MinSmrMode >= row.MinSmrMode && profile.AthCurve >= row.AthCurve &&
         profile.AthOffset <= row.AthOffset && profile.AthMax <= row.AthMax &&
         ToneDistance(profile) >= ToneDistance(row) &&
         NoiseDistance(profile) >= NoiseDistance(row) && profile.MinSmr >= row.MinSmr &&
         profile.Bandwidth >= row.Bandwidth && profile.TemporalMasking >= row.TemporalMasking &&
         profile.VoiceDetection >= row.VoiceDetection &&
         profile.AthAdaptation <= row.AthAdaptation &&
         profile.NoiseSubstitution <= row.NoiseSubstitution;
}

}  // namespace

// A band is SampleRate / (2 * BandCount) Hz wide, so the truncated quotient is the band that
// Bandwidth falls in. The clamp matters for a Bandwidth of half the sample rate or more, which
// would point past the last band.
int32_t QualityProfile::MaxBand() const {
  return std::clamp(static_cast<int>(Bandwidth * 2 * BandCount / SampleRate), 1, BandCount - 1);
}

QualityProfile ProfileOfQuality(float quality) {
  // Any comparison with NaN is false, so NaN ends up at 0 here and never reaches the cast to int.
  const double limited = quality > 0 ? std::min<double>(quality, MaxQuality) : 0;
  const int whole = static_cast<int>(limited);
  // At quality 10 the next row is row 10 itself, which keeps the index inside the table.
  const QualityProfile& next = Profiles[std::min(whole + 1, MaxQuality)];
  QualityProfile profile = Profiles[whole];
  for (const auto field : InterpolatedFields) {
    profile.*field = static_cast<float>(std::lerp(profile.*field, next.*field, limited - whole));
  }
  return profile;
}

int32_t ClassifyProfile(const QualityProfile& profile) {
  // Row 0 is not tested, so a profile that meets no row also gets the lowest number, 5.
  int quality = MaxQuality;
  while (quality > 0 && !IsAtLeast(profile, Profiles[quality])) --quality;
  return FirstProfileNumber + quality;
}

}  // namespace tonvert::MPC_ENCODER
