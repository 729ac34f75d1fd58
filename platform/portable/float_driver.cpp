#include "platform/portable/float_driver.h"

#include <optional>

#include "core/cpu.h"
#include "core/samples.h"
#include "core/wave_format.h"

namespace tonvert {
namespace {

std::optional<WaveFormat> Read(const WAVEFORMATEX* format) {
  return WaveFormat::Parse(
      {reinterpret_cast<const uint8_t*>(format), sizeof *format + format->cbSize});
}

// The PCM that a format decodes to, if it is one for this driver.
std::optional<PcmFormat> DecodedFormat(const WAVEFORMATEX* coded) {
  const std::optional<WaveFormat> format = Read(coded);
  const bool isFloat = format && format->GetSubFormat() == SubFormatOf(WaveTag::Float) &&
                       format->wBitsPerSample == 32 && format->ToPcm16().IsValid();
  return isFloat ? std::optional(format->ToPcm16()) : std::nullopt;
}

void ConvertSamples(const uint8_t* from, uint8_t* to, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    StoreLe<int16_t>(to + i * sizeof(int16_t), FloatTo16(LoadLe<float>(from + i * sizeof(float))));
  }
}

}  // namespace

WORD FloatDriver::FormatTag() { return static_cast<WORD>(WaveTag::Extensible); }

BOOL FloatDriver::Suggest(const WAVEFORMATEX* coded, WAVEFORMATEX* pcm) {
  const std::optional<PcmFormat> decoded = DecodedFormat(coded);
  if (decoded) *pcm = LoadLe<WAVEFORMATEX>(WaveFormat::FromPlainPcm(*decoded).Bytes().data());
  return decoded.has_value();
}

AcmBlockSizes FloatDriver::Open(const WAVEFORMATEX* source, const WAVEFORMATEX* destination) {
  const std::optional<PcmFormat> decoded = DecodedFormat(source);
  const std::optional<WaveFormat> wanted = Read(destination);
  if (!decoded || !wanted || wanted->wFormatTag != WaveTag::Pcm || wanted->ToPcm() != *decoded) {
    return {};
  }
  const auto frameBytes = static_cast<DWORD>(decoded->FrameBytes());
  return {2 * frameBytes, frameBytes};
}

MMRESULT FloatDriver::Convert(AcmBlockSizes sizes, ACMSTREAMHEADER* header, DWORD) {
  const DWORD frames =
      std::min(header->cbSrcLength / sizes.Source, header->cbDstLength / sizes.Destination);
  header->cbSrcLengthUsed = frames * sizes.Source;
  header->cbDstLengthUsed = frames * sizes.Destination;
  RunVectorized<ConvertSamples>(header->pbSrc, header->pbDst,
                                header->cbSrcLengthUsed / sizeof(float));
  return MMSYSERR_NOERROR;
}

}  // namespace tonvert
