// Wave formats as settings, and the headers and descriptions that come of them. These are checked
// below the COM interface, so that they need no encoder.

#include <gtest/gtest.h>

#include "converter/format_string.h"
#include "converter/output_header.h"
#include "tests/support/signals.h"

namespace tonvert::test {
namespace {

using enum WaveTag;

// Takes the format by value, so a table row can extend a temporary built from a brace list and use
// the result in place.
WaveFormat With(WaveFormat format, const Bytes& extension) {
  format.Extend(extension);
  return format;
}

// Each row's given format goes into fresh settings, and the header and description are both built
// from these. The numbers are tag, channels, sample rate, bytes per second, block align and bits.
// A zero leaves the value to be derived: four 24-bit channels make a block of 4 * 3 = 12 bytes,
// and 48000 * 12 = 576000 bytes per second.
TEST(OutputFormat, HeaderAndDescriptionFollowFromAWaveFormat) {
  const Bytes msAdpcm = {0xF4, 3, 7,    0, 0,    1, 0, 0, 0,    2, 0,    0xFF, 0,    0, 0,    0,
                         0xC0, 0, 0x40, 0, 0xF0, 0, 0, 0, 0xCC, 1, 0x30, 0xFF, 0x88, 1, 0x18, 0xFF};
  const struct {
    WaveFormat Given;
    // What a codec can't take is replaced. Vox turns two channels into one, and Musepack turns
    // 8000 Hz mono into 44100 Hz stereo. A block size that is given is kept and sets the byte
    // rate: the mono IMA block of 36 bytes holds 65 samples, so 8000 * 36 / 65 = 4430 bytes per
    // second.
    WaveFormat Header;
    // The bit rate shown here needn't match the header's. The mono Mp3 row asks for 150 * 125
    // bytes per second; its header is brought down to 144 * 125, while the text still says 150.00
    // kbps.
    const char* Description;
  } cases[] = {
      {{Pcm, 6, 48000, 0, 0, 24},
       {Pcm, 6, 48000, 0, 0, 24},
       "PCM: 48000 Hz,  Channels 6 ( ), 24 bits, "},
      {With({PcmBigEndian, 4, 48000, 0, 0, 24}, {0x07, 1, 0, 0}),
       With({PcmBigEndian, 4, 48000, 576000, 12, 24}, {0x07, 1, 0, 0}),
       "PCM big-endian: 48000 Hz,  Channels 4 ( FL FC FR BC ), 24 bits, "},
      {{Lpcm, 6, 96000, 1, 2, 20},
       {Lpcm, 6, 96000, 1, 2, 20},
       "LPCM: 96000 Hz,  Surr. 5.1, 20 bits, "},
      {{Alaw, 2, 8000}, {Alaw, 2, 8000, 16000, 2, 8}, "CCITT A-law 2:1 8000 Hz,  Stereo, "},
      {{MsAdpcm, 2, 22050},
       With({MsAdpcm, 2, 22050, 22311, 1024, 4}, msAdpcm),
       "Microsoft ADPCM 4:1 22050 Hz,  Stereo, "},
      {{ImaAdpcm, 2, 44100},
       With({ImaAdpcm, 2, 44100, 44251, 2048, 4}, {0xF9, 7}),
       "IMA ADPCM 4:1 (MS): 44100 Hz,  Stereo, "},
      {{ImaAdpcm, 1, 8000, 0, 36},
       With({ImaAdpcm, 1, 8000, 4430, 36, 4}, {65, 0}),
       "IMA ADPCM 4:1 (MS): 8000 Hz,  Mono, "},
      {{ImaQuickTime, 2, 44100},
       With({ImaQuickTime, 2, 44100, 46856, 68, 4}, {65, 0}),
       "IMA ADPCM 4:1 (QT): 44100 Hz,  Stereo, "},
      {{ImaStreamed, 2, 8000},
       With({ImaStreamed, 1, 8000, 16000, 2, 4}, {0xCC, 0xCC}),
       "IMA ADPCM 4:1 (MS): 8000 Hz,  Mono, "},
      {{Vox, 2, 8000}, {Vox, 1, 8000, 32000, 4, 4}, "Dialogic ADPCM: 8000 Hz,  Mono, 32.00 kbps; "},
      {{G721, 1, 8000},
       With({G721, 1, 8000, 32000, 4, 4}, {4, 0}),
       "CCITT G.721 ADPCM: 8000 Hz,  Mono, 32.00 kbps; "},
      {{G726Itu, 1, 8000, 0, 0, 3},
       With({G726, 1, 8000, 96000, 12, 3}, {0, 0, 3, 0}),
       "CCITT G.726 ADPCM: 8000 Hz,  Mono, 24.00 kbps; "},
      {{G729, 1, 8000}, {G729, 1, 8000, 16000, 2, 16}, "CCITT G.729 ADPCM: 8000 Hz,  Mono, "},
      {{Gsm, 1, 11025},
       With({Gsm, 1, 11025, 2239, 65, 0}, {0x40, 1}),
       "MS GSM 6.10 11025 Hz,  Mono, "},
      {{Gsm, 1, 48000},
       With({Gsm, 1, 48000, 8957, 65, 0}, {0x40, 1}),
       "MS GSM 6.10 48000 Hz,  Mono, "},
      {{Amr, 1, 8000, 593},
       With({Amr, 1, 8000, 593, 1, 16}, {0, 0}),
       "AMR ACELP: 8000 Hz,  Mono, 4.75 kbps; "},
      {{Amr, 1, 11025, 593},
       With({Amr, 1, 8000, 1525, 1, 16}, {7, 0}),
       "AMR ACELP: 8000 Hz,  Mono, 12.20 kbps; "},
      {{Amr, 1, 16000, 1},
       With({Amr, 1, 16000, 2981, 1, 16}, {8, 0}),
       "AWB ACELP: 16000 Hz,  Mono, 23.85 kbps; "},
      {{Mpeg, 1, 48000, 8000},
       With({Mpeg, 1, 48000, 0, 1, 0},
            {8, 0, 0, 0xFA, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
       "MPEG layer-2: 48000 Hz,  Mono, 64.00 kbps; "},
      {{Mp3, 2, 44100, 16000},
       With({Mp3, 2, 44100, 16000, 1, 0}, {1, 0, 0x22, 0, 0, 0, 0xA1, 1, 1, 0, 0, 0}),
       "MPEG 2.5 layer-3: 44100 Hz,  Stereo, 128.00 kbps; "},
      {{Mp3, 1, 22050, 150 * 125},
       With({Mp3, 1, 22050, 144 * 125, 1, 0}, {1, 0, 0x22, 0, 0, 0, 0xD6, 1, 1, 0, 0, 0}),
       "MPEG 2.0 layer-3: 22050 Hz,  Mono, 150.00 kbps; "},
      {With({Aac, 3, 48000, 24000}, {0xB, 0, 0, 0, 0, 0, 2, 0}),
       With({Aac, 3, 48000, 24000, 1, 16}, {0xB, 0, 0, 0, 0, 0, 2, 0}),
       "MPEG2/4 LC: 48000 Hz,  Surr. 2.1, 192.00 kbps; "},
      {{Ac3, 2, 48000, 24000},
       {Ac3, 2, 48000, 24000, 1, 16},
       "AC3: 48000 Hz,  Stereo, 192.00 kbps; "},
      {{OggVorbis, 2, 44100, 12000},
       With({OggVorbis, 2, 44100, 12000, 1024, 16}, {0, 0, 1, 2, 7, 0x20, 0x17, 7, 7, 0x20, 3, 0}),
       "Ogg Vorbis: Quality - 4.00; 44100 Hz,  Stereo, 96.00 kbps; "},
      {{Musepack, 1, 8000, 12500},
       {Musepack, 2, 44100, 12500, 4, 16},
       "MP Plus SV-8: Standard 44100 Hz,  Stereo, 100.00 kbps; "},
      {{Flac, 2, 96000, 0, 0, 24},
       With({Flac, 2, 96000, 96000, 1, 24}, {0, 0, 0, 0}),
       "FLAC: 96000 Hz,  Stereo, 24 bits, "},
      {{AppleLossless, 2, 48000},
       {AppleLossless, 2, 48000, 96000, 2, 0},
       "Apple Lossless: 48000 Hz,  Stereo, "},
      {{Wma2, 2, 44100, 8000, 7, 16},
       {Wma2, 2, 44100, 8000, 7, 16},
       "44100 Hz,  Stereo, 64.00 kbps; "},
  };
  // Settings are made anew for each row, so no row can pass because of what an earlier one left
  // behind.
  for (const auto& [given, header, description] : cases) {
    EncoderSettings settings;
    // The codec type comes from the wave format and has to be handed on, because both builders
    // take it beside the settings.
    const CodecType type = settings.SetWaveFormat(given);
    // Comparing raw bytes covers the extension behind the fixed fields too. The description serves
    // as the failure message, since it identifies the row.
    EXPECT_EQ(ToBytes(BuildOutputHeader(type, settings).Bytes()), ToBytes(header.Bytes()))
        << description;
    EXPECT_EQ(BuildFormatString(type, settings), description);
  }
}

// The settings are filled as for PCM and the codec is named only when the header is built, so the
// tag has to follow the type argument and not the way the settings were made.
TEST(OutputFormat, DvdLpcmChosenAfterPcmIsNotCalledPcm) {
  EncoderSettings settings;
  // The mask 0x60F has six bits set, one for each of the six channels.
  settings.SetPcmFormat({48000, 6, 24, 0x60F});
  const WaveFormat header = BuildOutputHeader(CodecType::Lpcm, settings);
  EXPECT_EQ(header.wFormatTag, Lpcm);
  // Reading the parameters back out of the header shows that depth and channel mask survive in it,
  // not just the rate and channel count.
  EXPECT_EQ(LpcmParams::FromHeader(header).Format, (PcmFormat{48000, 6, 24, 0x60F}));
}

}  // namespace
}  // namespace tonvert::test
