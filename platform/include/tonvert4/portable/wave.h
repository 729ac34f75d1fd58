#pragma once

#include <tonvert4/portable/types.h>

#pragma pack(push, 1)

// The head of every chunk. cbSize bytes of extension follow it.
struct WAVEFORMATEX {
  WORD wFormatTag;
  WORD nChannels;
  DWORD nSamplesPerSec;
  DWORD nAvgBytesPerSec;
  WORD nBlockAlign;
  WORD wBitsPerSample;
  WORD cbSize;
};

#pragma pack(pop)

inline constexpr WORD WAVE_FORMAT_PCM = 1;
