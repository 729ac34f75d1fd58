/*
 * Decodes a stream to PCM in chunks of pseudo-random size. The script's own bytes seed the
 * generator, so a script repeats the same cuts on each run. Ogg pages are repaired before the
 * first chunk is taken, and the stream is ended once more after the loop, even when a conversion
 * failed.
 */
#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <numeric>
#include <random>

#include "fuzz/scripts.h"
#include "tests/converter/test_converter.h"

namespace tonvert::test {
namespace {

// The low bits of the options choose among these.
constexpr PcmFormat OutputFormats[] = {{8000, 2, 16}, {44100, 2, 16}, {4000, 1, 8}, {8000, 6, 24}};

// The flags start above the two bits that pick one of four output formats.
constexpr uint8_t SendsBackTheRewrittenHeader = 0x04;
constexpr uint8_t EndsNowAndThen = 0x08;
constexpr uint8_t KeepsWrongChecksums = 0x10;

// After so many cuts the rest is one chunk: a run of tiny chunks is slow and shows nothing new.
constexpr int MaxCuts = 100;
constexpr int ChunkSizeBits = 16;

// No mutation would get past a page's checksum by chance, but an attacker does.
void RepairOggChecksums(Bytes& stream) {
  constexpr size_t FixedHeaderSize = 27;
  for (size_t at = 0; at + FixedHeaderSize <= stream.size(); ++at) {
    const std::span rest = std::span(stream).subspan(at);
    // The fixed part ends with the number of segments, and their sizes follow. Two segments of 255
    // and 10 bytes make a header of 29 and a body of 265.
    const size_t headerSize = FixedHeaderSize + rest[FixedHeaderSize - 1];
    if (!StartsWith(rest, "OggS") || headerSize > rest.size()) continue;
    const long bodySize =
        std::accumulate(rest.data() + FixedHeaderSize, rest.data() + headerSize, 0L);
    if (headerSize + bodySize > rest.size()) continue;
    // The page points into the stream, so the checksum is written in place.
    ogg_page page = {rest.data(), static_cast<long>(headerSize), rest.data() + headerSize,
                     bodySize};
    ogg_page_checksum_set(&page);
  }
}

}  // namespace

void RunDecodeScript(ByteView script) {
  ScriptReader reader(script);
  const uint8_t options = reader.Read();
  const uint8_t cuts = reader.Read();
  WaveFormat header = reader.Header();
  Bytes stream = ToBytes(reader.Rest());
  if (header.wFormatTag == WaveTag::OggVorbis && !(options & KeepsWrongChecksums)) {
    RepairOggChecksums(stream);
  }
  reader = ScriptReader(stream);

  const PcmFormat output = OutputFormats[options % std::size(OutputFormats)];
  TestConverter converter = ToPcm(output);
  // A seed of 0 would act as 1, so without the addition cuts of 0 and 1 would share a sequence.
  std::minstd_rand random(cuts + 1);
  for (int cut = 0; !reader.AtEnd(); ++cut) {
    // The remainder binds before the shift: cuts of 12 gives sizes from 1 to 4096.
    const size_t size = cut < MaxCuts ? 1 + random() % (1 << cuts % ChunkSizeBits) : WholeStream;
    const TestConverter::Result result = converter.TryConvert(header, reader.Take(size));
    if (FAILED(result.Code)) break;
    EXPECT_EQ(result.Output.Data.size() % output.FrameBytes(), 0u);
    if (options & SendsBackTheRewrittenHeader) header = result.RewrittenHeader;
    if ((options & EndsNowAndThen) && random() % 4 == 0) converter.TryConvertArray({});
  }
  converter.TryConvertArray({});
}

Bytes MakeDecodeScript(const Wave& stream) {
  Bytes script = {0, 12};
  Append(script, stream.Format.Bytes());
  Append(script, stream.Data);
  return script;
}

}  // namespace tonvert::test
