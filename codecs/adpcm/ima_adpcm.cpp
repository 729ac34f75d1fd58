/*
 * Picks the codec object for IMA ADPCM by its platform, which the decoder side derives from the
 * format tag and the encoder side takes from the parameters. QuickTime packets and WAVE blocks
 * share CImaAdpcm, while streamed and bit-packed data have classes of their own. WAVE blocks alone
 * get further checks here, on code width or block size.
 */
#include "codecs/adpcm/ima_adpcm.h"

#include "codecs/adpcm/ima_blocks.h"
#include "codecs/adpcm/ima_packets.h"
#include "core/format_error.h"

namespace tonvert {

std::unique_ptr<Decoder> MakeImaAdpcmDecoder(const WaveFormat& header) {
  const ImaAdpcmParams params = {header.SampleRate(), header.nChannels,
                                 ImaPlatformOf(header.wFormatTag), header.nBlockAlign};
  switch (params.Platform) {
    case ImaPlatform::QuickTime:
      return std::make_unique<CImaAdpcm>(params);
    case ImaPlatform::Streamed:
      return std::make_unique<ImaStreamCodec>(params);
    case ImaPlatform::BitPacked:
      return std::make_unique<ImaBitPacketDecoder>(params);
    case ImaPlatform::Wave:
      break;
  }
  // Only WAVE blocks take their shape from the header, where 0 leaves a field open.
  RequireFormat(header.wBitsPerSample == ImaNibbleBits || header.wBitsPerSample == 0);
  // A block size of 0 is replaced by one chosen from the sample rate, so a sample count stated
  // with it is passed over. A count of 0 means as many as the block holds.
  const size_t samplesPerBlock = header.nBlockAlign != 0 ? header.ExtensionAt<uint16_t>(0) : 0;
  return std::make_unique<CImaAdpcm>(params, samplesPerBlock);
}

std::unique_ptr<Encoder> MakeImaAdpcmEncoder(const ImaAdpcmParams& params) {
  if (params.Platform == ImaPlatform::Streamed) return std::make_unique<ImaStreamCodec>(params);
  if (params.Platform == ImaPlatform::QuickTime) return std::make_unique<CImaAdpcm>(params);

  RequireFormat(params.Platform == ImaPlatform::Wave && params.IsValid());
  const int groupBytes = ImaAdpcmParams::WaveHeaderBytesPerChannel * params.Channels;
  // A stereo block of 2048 bytes is 256 groups of 8 and holds (1024 - 4) * 2 + 1 = 2041 samples a
  // channel; the header keeps that count in 16 bits.
  RequireFormat(params.BlockAlign() % groupBytes == 0 && params.SamplesPerBlock() <= UINT16_MAX);
  return std::make_unique<CImaAdpcm>(params);
}

}  // namespace tonvert
