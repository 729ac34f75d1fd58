/*
 * Decodes a FLAC music sample with FFmpeg and expects its Musepack round trips to reach rising SNR
 * floors at rising qualities.
 */
#include "tests/musepack/round_trip.h"
#include "tests/support/files.h"
#include "tests/support/tools.h"

namespace tonvert::test {
namespace {

TEST(MusepackRoundTrip, Music) {
  const std::optional<Bytes> flac = ReadSample("music.flac");
  if (!flac) GTEST_SKIP() << "the sample streams are absent";
  ExpectFaithfulRoundTrips(ToSamples(FfmpegDecode(*flac, "flac")), {10, 15, 24, 34});
}

}  // namespace
}  // namespace tonvert::test
