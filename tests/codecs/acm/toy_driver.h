/*
 * Stands in for an installed codec, so that the tests of the bridge know each byte to expect. Open
 * tells the direction from the source format and returns the block sizes; Convert receives these
 * sizes and reads the direction back from them, so the driver keeps no state between calls.
 */
#pragma once

#include <tonvert4/acm.h>

#include <algorithm>

#include "core/wave_format.h"

namespace tonvert::test {

// An ACM driver that is installed as long as it lives.
// A block is a mark and four 8-bit samples. The PCM side is not what the header would suggest.
class ToyDriver : public IAcmDriver {
 public:
  static constexpr uint8_t Mark = 0xA5;
  static constexpr DWORD CodedBlock = 5, PcmBlock = 4;
  static constexpr PcmFormat Pcm = {16000, 1, 8, 0x1};
  // 16000 bytes of PCM a second grow by 5/4 to the 20000 stated here.
  static constexpr WaveFormat Coded = {WaveTag{0x7001}, 2, 8000, 20000, CodedBlock};

  // Registers the address of this object, which therefore has to stay in place until the
  // destructor removes it.
  ToyDriver() { acmDriverInstall(&m_Id, this); }
  ~ToyDriver() { acmDriverRemove(m_Id, 0); }

  WORD FormatTag() override { return static_cast<WORD>(Coded.wFormatTag); }
  LPCWSTR FormatTagName() override { return u"Toy \u00B5"; }

  BOOL Suggest(const WAVEFORMATEX*, WAVEFORMATEX* pcm) override {
    *pcm = LoadLe<WAVEFORMATEX>(WaveFormat::FromPcm(Pcm).Bytes().data());
    return true;
  }

  AcmBlockSizes Open(const WAVEFORMATEX* source, const WAVEFORMATEX*) override {
    return source->wFormatTag == WAVE_FORMAT_PCM ? AcmBlockSizes{PcmBlock, CodedBlock}
                                                 : AcmBlockSizes{CodedBlock, PcmBlock};
  }

  MMRESULT Convert(AcmBlockSizes sizes, ACMSTREAMHEADER* header, DWORD) override {
    const bool encoding = sizes.Source == PcmBlock;
    // Converts whole blocks only; a shorter rest stays unused, and the caller sees that in
    // cbSrcLengthUsed.
    while (header->cbSrcLength - header->cbSrcLengthUsed >= sizes.Source) {
      const BYTE* from = header->pbSrc + header->cbSrcLengthUsed;
      BYTE* to = header->pbDst + header->cbDstLengthUsed;
      if (encoding) {
        *to++ = Mark;
      } else if (*from++ != Mark) {
        // The used lengths still point at the start of the refused block, while blocks before it
        // stay converted.
        return ACMERR_NOTPOSSIBLE;
      }
      // The mark has been passed on whichever side has it, so one copy serves both directions.
      std::copy_n(from, PcmBlock, to);
      header->cbSrcLengthUsed += sizes.Source;
      header->cbDstLengthUsed += sizes.Destination;
    }
    return MMSYSERR_NOERROR;
  }

 private:
  HACMDRIVERID m_Id = nullptr;
};

}  // namespace tonvert::test
