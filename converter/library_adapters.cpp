#include "converter/library_adapters.h"

#include "core/format_error.h"

#if TONVERT_WITH_LIBRARIES

#include "pcm/audio_resample.h"

namespace tonvert {

std::unique_ptr<Decoder> MakeLibraryDecoder(CodecType type, const WaveFormat& /*header*/) {
  switch (type) {
    default:
      throw FormatError();
  }
}

std::unique_ptr<Encoder> MakeLibraryEncoder(CodecType type, EncoderSettings& /*settings*/) {
  switch (type) {
    default:
      throw FormatError();
  }
}

PCM_CODEC::ResamplerFactory HighQualityResamplerFactory() {
  return PCM_CODEC::CAudioResample::Create;
}

}  // namespace tonvert

#else

namespace tonvert {

std::unique_ptr<Decoder> MakeLibraryDecoder(CodecType, const WaveFormat&) { throw FormatError(); }
std::unique_ptr<Encoder> MakeLibraryEncoder(CodecType, EncoderSettings&) { throw FormatError(); }
PCM_CODEC::ResamplerFactory HighQualityResamplerFactory() { return nullptr; }

}  // namespace tonvert

#endif
