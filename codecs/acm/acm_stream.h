#pragma once

#include <tonvert4/acm.h>

#include <optional>
#include <string>

#include "core/c_handle.h"
#include "core/grow_buffer.h"
#include "core/wave_format.h"

namespace tonvert {

// The format that the installed codecs would convert `source` to. Throws FormatError for none.
WaveFormat SuggestAcmFormat(WaveFormat source);

// One open stream of the Audio Compression Manager.
class AcmStream {
 public:
  // Throws FormatError when no installed codec converts between the two.
  AcmStream(WaveFormat source, WaveFormat destination);

  // The source bytes that make `destinationBytes`; 0 where the driver does not say.
  size_t SourceSize(size_t destinationBytes) const;

  // Converts whole blocks, and returns the bytes used; nothing when the driver rejects them.
  std::optional<size_t> Convert(ByteView source, GrowBuffer& destination);

  // Converts what is no whole block, as far as the driver can, and has it give up what it holds,
  // which may be as much as `heldBytes` of source make. The next call starts afresh.
  void Finish(ByteView source, size_t heldBytes, GrowBuffer& destination);

  // What the stream's driver calls a format, in UTF-8; empty if it has no name for it.
  std::string NameOf(WaveTag tag) const;

 private:
  static void Close(HACMSTREAM stream) { acmStreamClose(stream, 0); }

  size_t Size(size_t given, DWORD side) const;
  std::optional<size_t> Run(ByteView source, size_t size, DWORD flags, GrowBuffer& destination);

  CHandle<std::remove_pointer_t<HACMSTREAM>, Close> m_Stream;
  bool m_Started = false;
};

}  // namespace tonvert
