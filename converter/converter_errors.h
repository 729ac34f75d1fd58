// The barrier between the converter's exceptions and its interface.
#pragma once

#include <tonvert4/tonvert4.h>

#include <new>

#include "converter/chunk_converter.h"
#include "core/format_error.h"
#include "platform/server/errors.h"

namespace tonvert {

// Sets the thread's error information, and returns the code.
HRESULT Report(ConverterError error) noexcept;

// Runs the body of a method. What is refused is reported; no memory gives a bare E_OUTOFMEMORY.
template <class Body>
HRESULT Reporting(Body&& body) noexcept {
  return Guarded([&]() -> HRESULT {
    try {
      return ResultOf(body);
    } catch (const FormatError&) {
      return Report(FileFormatError);
    } catch (const TextCopyError&) {
      return E_OUTOFMEMORY;
    }
  });
}

// As Reporting, for a method that makes a chunk: no memory for that is reported too.
template <class Body>
HRESULT ReportingChunk(Body&& body) noexcept {
  return Reporting([&]() -> HRESULT {
    try {
      return ResultOf(body);
    } catch (const std::bad_alloc&) {
      return Report(MemoryError);
    }
  });
}

}  // namespace tonvert
