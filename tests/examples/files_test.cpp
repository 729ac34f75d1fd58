// The host's own work: WAV files, options and failures.
#include <gmock/gmock.h>

#include <algorithm>
#include <map>

#include "tests/examples/sample_host.h"

namespace tonvert::test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// A frame is a single byte, so any number of bytes, even 1001, is a whole number of frames.
constexpr PcmFormat ByteFormat = {8000, 1, 8};

Bytes Text(std::string_view text) { return {text.begin(), text.end()}; }
// Copies the value as it lies in memory, which is the order RIFF wants on a little-endian machine.
Bytes Le32(uint32_t value) { return ToBytes(AsBytes(std::span(&value, 1))); }

// The size field leaves out the padding: the body "odd" states 3 but is followed by one zero byte,
// so that the next chunk starts at an even offset.
Bytes Chunk(std::string_view id, const Bytes& body) {
  return Join({Text(id), Le32(body.size()), body, Bytes(body.size() % 2)});
}

Bytes Riff(std::initializer_list<ByteView> chunks) {
  return Chunk("RIFF", Join({Text("WAVE"), Join(chunks)}));
}

// A size of 16 leaves cbSize out, 18 includes it, and 10 cuts the fixed fields short. A cbSize
// above 0 promises an extension that is not written.
Bytes FormatChunk(size_t size = 16, uint16_t cbSize = 0) {
  WaveFormat format = WaveFormat::FromPcm(ByteFormat);
  format.cbSize = cbSize;
  return Chunk("fmt ", ToBytes(format.Bytes().first(size)));
}

// Folders count as empty files, so their names are still compared. A symbolic link to a file
// appears with the contents of its target.
std::map<fs::path, Bytes> Contents(const fs::path& folder) {
  std::map<fs::path, Bytes> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    files[entry.path()] = entry.is_regular_file() ? ReadBytes(entry.path()) : Bytes{};
  }
  return files;
}

TEST_F(SampleHost, FindsTheAudioInAnyWavLayoutAndWritesThePlainOne) {
  // The odd length makes the padding byte matter: it must be written after the audio but never be
  // taken for a sample.
  const Bytes audio = Noise(1001);
  const Bytes data = Chunk("data", audio);
  const Bytes list = Chunk("LIST", Text("odd"));
  const Bytes plain = Riff({FormatChunk(), data});
  // The last three layouts put the audio beyond what the headers state. The RIFF size ends too
  // early, and the data size is 0xFFFFFFFF, 0, or 5000 where only 1001 bytes follow. The reader
  // has to go on to the end of the file and no further.
  const std::map<std::string, Bytes> layouts = {
      {"plain", plain},
      {"other chunks", Riff({list, FormatChunk(18), list, data, list})},
      {"data first", Riff({data, list, FormatChunk()})},
      {"cbSize too large", Riff({FormatChunk(18, 22), data})},
      {"size unknown", Join({Riff({FormatChunk()}), Text("data"), Le32(0xFFFFFFFF), audio})},
      {"size left at 0", Join({Riff({FormatChunk(), Chunk("data", {})}), audio})},
      {"cut short", Join({Riff({FormatChunk()}), Text("data"), Le32(5000), audio})},
  };
  for (const auto& [name, file] : layouts) EXPECT_EQ(Convert(file, "WAV", "wav"), plain) << name;
}

TEST_F(SampleHost, StatesTheLengthOfACodedWavFile) {
  const Bytes file = Convert(TonesWav({8000, 1}, 1001), "wav", "wav", "--format alaw");
  const Wave wave = ParseWav(file);
  // The expected file is rebuilt from the parsed parts, so an extra chunk, another order or a
  // wrong size fails. The fact chunk counts sample frames, 1001, and not bytes.
  EXPECT_EQ(file, Riff({Chunk("fmt ", ToBytes(wave.Format.Bytes())), Chunk("fact", Le32(1001)),
                        Chunk("data", wave.Data)}));
}

TEST_F(SampleHost, TakesChunksOfAnySize) {
  const Bytes file = PcmWav({48000, 2, 24}, Noise(60000));
  // None of these sizes is a multiple of the 6-byte frame, so frames are split between reads. The
  // last one exceeds the whole file.
  for (const std::string size : {"1", "7", "4097", "1000000000"}) {
    EXPECT_EQ(ToWave(file, "wav", "--chunk " + size).Data, ParseWav(file).Data) << size;
  }
}

// Chunks of 7 bytes cut through every packet, so the host must collect a packet before it passes
// it on. The expected audio comes from decoding each packet in a run of its own, and joining the
// results.
TEST_F(SampleHost, HandsOverImaPacketsWhole) {
  const auto decode = [&](WaveTag tag, uint16_t blockAlign, const Bytes& packets) {
    const WaveFormat header = {tag, 1, 8000, 4000, blockAlign, 4};
    return ToWave(MakeWav(header, packets), "wav", "--chunk 7").Data;
  };
  const auto expectPacketByPacket = [&](WaveTag tag, uint16_t align, const Bytes& a,
                                        const Bytes& b) {
    EXPECT_EQ(decode(tag, align, Join({a, b})), Join({decode(tag, 1, a), decode(tag, 1, b)}));
  };
  // The packets differ in length, and their second field counts samples of 4 bits: 5000 bytes hold
  // 10000 and 30 bytes hold 60. The block alignment of 2 says nothing about where a packet ends.
  expectPacketByPacket(WaveTag::ImaStreamed, 2, Join({Le32(0), Le32(10000), Noise(5000)}),
                       Join({Le32(0), Le32(60), Noise(30)}));
  // Here the block alignment sets the packet size. The second packet, with 100 of 500 bytes, is a
  // short last one.
  expectPacketByPacket(WaveTag::ImaBitPacked, 500, Noise(500), Noise(100, 2));
}

TEST_F(SampleHost, NamedParametersActFromTheFirstSample) {
  const Bytes constant = PcmWav(CdFormat, ToBytes(Samples(2000, 10000)));
  const Samples mixed =
      ToSamples(ToWave(constant, "wav", "--channels 4 --set ChannelsConfigDbGain=0x1:72").Data);
  // Both values belong to the first frame, so a gain that set in later would fail. The first
  // channel must be ten times weaker than the second, which is 20 dB.
  EXPECT_NEAR(mixed.at(0) * 10, mixed.at(1), 20);

  // Dither matters only where bits are dropped, hence 24 bits in and 16 out. The type must make no
  // difference while dithering is off and must make one while it is on, which shows that both
  // parameters arrive.
  const Bytes deep = PcmWav({44100, 2, 24}, Noise(6000));
  const auto dither = [&](const std::string& enabled, const std::string& type) {
    return Convert(deep, "wav", "wav",
                   "--bits 16 --set DitheringEnabled=" + enabled + " --set DitheringType=" + type);
  };
  EXPECT_EQ(dither("false", "1"), dither("false", "3"));
  EXPECT_NE(dither("true", "1"), dither("true", "3"));

  // SetFormatAudio switches this one on.
  EXPECT_LT(Convert(constant, "wav", "aac", "--set WriteADTSHeaderAAC=false").size(),
            Convert(constant, "wav", "aac").size());
}

TEST_F(SampleHost, RefusesANameThatTheConverterWouldIgnore) {
  const Bytes input = TonesWav({8000, 1}, 800);
  Put("in.wav", input);
  // One name lacks its last letter and the other has the wrong case.
  for (const std::string name : {"HighQualityResamplin", "highqualityresampling"}) {
    const CommandResult result = Run("--rate 16000 --set " + name + "=true in.wav out.wav");
    EXPECT_FALSE(result.Succeeded) << name;
    EXPECT_EQ(result.Errors,
              "tonvert: --set: no parameter is called " + name + " (names are case-sensitive)\n");
    EXPECT_FALSE(fs::exists(Folder() / "out.wav")) << name;
  }
  // The correct name has to change the audio; otherwise the refusals above would prove little. A
  // plain comparison in EXPECT_TRUE keeps a failure from printing both files.
  EXPECT_TRUE(Convert(input, "wav", "wav", "--rate 16000 --set HighQualityResampling=true") !=
              Convert(input, "wav", "wav", "--rate 16000"));
}

TEST_F(SampleHost, ReportsBothSides) {
  // 66150 frames at 44100 Hz are the 1.50 s that both lines must report.
  Put("in.wav", TonesWav(CdFormat, 66150));
  EXPECT_EQ(Run("--format=ulaw --channels=1 in.wav out.wav").Output,
            "Input:  PCM, 44100 Hz, 2 channels, 16 bits, 1.50 s\n"
            "Output: CCITT u-law 2:1 44100 Hz,  Mono, 1.50 s\n");
  EXPECT_THAT(Run("--help").Output, HasSubstr("--set NAME=VALUE"));
}

TEST_F(SampleHost, ReplacesTheFileThatALinkNamesAndKeepsItPrivate) {
  const Bytes file = Riff({FormatChunk(), Chunk("data", Noise(100))});
  const fs::perms isPrivate = fs::perms::owner_read | fs::perms::owner_write;
  Put("target", Text("older"));
  fs::permissions(Folder() / "target", isPrivate);
  // The link is relative, so it resolves within the test's folder.
  fs::create_symlink("target", Folder() / "out.wav");

  Convert(file, "wav", "wav");
  // Had the host put a new file in place of the link, the target would still read "older".
  EXPECT_EQ(Get("target"), file);
  EXPECT_EQ(fs::status(Folder() / "target").permissions(), isPrivate);
}

TEST_F(SampleHost, FailsWithOneLineAndChangesNothing) {
  // 50000 frames of 4 bytes are 200000 bytes, more than "ulimit -f 100" lets a process write,
  // whether its blocks have 512 or 1024 bytes.
  Put("in.wav", TonesWav(CdFormat, 50000));
  // An output from before must survive each failure unchanged.
  Put("out.wav", Text("older"));
  Put("text.wav", Text("This is no audio at all."));
  Put("text.amr", Text("#!AMR_MC1.0\n"));
  Put("zeros.mp3", Bytes(10000));
  Put("empty.flac", {});
  // An empty data chunk with another chunk behind it is really empty. The text in LIST must not be
  // taken for audio, unlike the bytes after a size left at 0.
  Put("silent.wav", Riff({FormatChunk(), Chunk("data", {}), Chunk("LIST", Text("no audio"))}));
  Put("no-data.wav", Riff({FormatChunk()}));
  Put("no-format.wav", Riff({Chunk("data", Noise(100))}));
  Put("short-format.wav", Riff({FormatChunk(10), Chunk("data", Noise(100))}));
  Put("foreign.wav", MakeWav({WaveTag::Reserved, 1, 8000, 8000, 1, 8}, Noise(100)));
  fs::create_directory(Folder() / "folder.wav");
  // Writing through this link would destroy the input while it is being read.
  fs::create_symlink("in.wav", Folder() / "link.wav");

  const struct {
    std::string Arguments;
    std::string Complaint;
    // The shell's ":" does nothing and succeeds, so the chain of "&&" goes on to the host.
    std::string ShellSetUp = ":";
  } cases[] = {
      {"in.wav", "OUTPUT"},
      {"--loud in.wav out.wav", "unknown option --loud"},
      {"in.wav out.wav --rate", "--rate takes"},
      {"--rate 44k in.wav out.wav", "'44k'"},
      {"--chunk 0 in.wav out.wav", "--chunk takes"},
      {"--set Name=1: in.wav out.wav", "--set takes"},
      {"--quality nan in.wav out.ogg", "--quality"},
      {"--format mp5 in.wav out.wav", "mp5"},
      {"--format alaw in.wav out.mp3", "--format"},
      {"--bits 12 in.wav out.wav", "File format error."},
      {"--rate 8000 --mode 8 in.wav out.amr", "File format error."},
      {"in.wav out.dts", "out.dts: unknown kind"},
      {"in.wav nowhere/out.wav", "nowhere/out.wav: No such file"},
      {"in.wav folder.wav", "folder.wav: not a regular file"},
      {"in.wav link.wav", "is the input"},
      {"in.wav out.wav", "out.wav: File too large", "ulimit -f 100"},
      {"missing.wav out.wav", "missing.wav: No such file"},
      {"text.wav out.wav", "not a WAV file"},
      {"text.amr out.wav", "not an AMR file"},
      {"no-data.wav out.wav", "no data chunk"},
      {"no-format.wav out.wav", "no format chunk"},
      {"short-format.wav out.wav", "too short"},
      {"foreign.wav out.wav", "File format error."},
      {"silent.wav out.flac", "no audio"},
      {"zeros.mp3 out.wav", "no audio"},
      {"empty.flac out.ogg", "no audio"},
  };
  // Taken once all inputs exist. Comparing whole folders also reveals temporary files left behind.
  const auto before = Contents(Folder());
  for (const auto& [arguments, complaint, shellSetUp] : cases) {
    SCOPED_TRACE(arguments);
    const CommandResult result = Run(arguments, shellSetUp);
    EXPECT_FALSE(result.Succeeded);
    EXPECT_EQ(result.Output, "");
    EXPECT_THAT(result.Errors, HasSubstr(complaint));
    EXPECT_EQ(std::ranges::count(result.Errors, '\n'), 1);
    // Stops at the first change, because the remaining cases use the same folder and would fail
    // for the wrong reason.
    ASSERT_TRUE(Contents(Folder()) == before);
  }
}

}  // namespace
}  // namespace tonvert::test
