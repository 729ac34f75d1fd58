#include "converter/adapters.h"

#include "codecs/g711/g711.h"
#include "converter/format_tags.h"
#include "converter/library_adapters.h"
#include "converter/pcm_passthrough.h"
#include "core/format_error.h"
#include "musepack/decoder/mpc_decoder.h"

namespace tonvert {

std::unique_ptr<Decoder> MakeDecoder(CodecType type, const WaveFormat& header) {
  RequireFormat(header.nChannels <= MaxChannels && header.SampleRate() >= 0);
  switch (type) {
    case CodecType::Pcm:
      return std::make_unique<PcmPassthrough>(header.ToPcm());
    case CodecType::Alaw:
      return std::make_unique<CAlaw>(header.ToPcm16());
    case CodecType::Ulaw:
      return std::make_unique<CUlaw>(header.ToPcm16());
    case CodecType::Musepack:
      return std::make_unique<MPC_DECODER::CMpcDecoder>(KilobitsOf(header));
    default:
      return MakeLibraryDecoder(type, header);
  }
}

std::unique_ptr<Encoder> MakeEncoder(CodecType type, EncoderSettings& settings) {
  switch (type) {
    case CodecType::Pcm:
      return std::make_unique<PcmPassthrough>(settings.Pcm.ToPcm());
    case CodecType::Alaw:
      return std::make_unique<CAlaw>(settings.Alaw);
    case CodecType::Ulaw:
      return std::make_unique<CUlaw>(settings.Ulaw);
    default:
      return MakeLibraryEncoder(type, settings);
  }
}

}  // namespace tonvert
