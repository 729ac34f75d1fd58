#pragma once

#include <tonvert4/acm.h>

namespace tonvert {

// Decodes 32-bit float under an extensible header, which is how common tools write float WAV files.
class FloatDriver final : public IAcmDriver {
 public:
  WORD FormatTag() override;
  LPCWSTR FormatTagName() override { return u"IEEE Float"; }
  BOOL Suggest(const WAVEFORMATEX* coded, WAVEFORMATEX* pcm) override;
  AcmBlockSizes Open(const WAVEFORMATEX* source, const WAVEFORMATEX* destination) override;
  MMRESULT Convert(AcmBlockSizes sizes, ACMSTREAMHEADER* header, DWORD flags) override;
};

}  // namespace tonvert
