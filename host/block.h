#pragma once

#include <tonvert4/com.h>

#include <memory>

#include "platform/server/errors.h"

namespace tonvert {

// The storage behind a buffer or a format block.
class Block {
 public:
  // A failure leaves the block as it was.
  HRESULT Allocate(LONG size) {
    if (size < 0) return E_INVALIDARG;
    return Guarded([&] {
      m_Data = std::make_unique<BYTE[]>(size);
      m_Size = size;
    });
  }

  BYTE* Data() const { return m_Data.get(); }
  LONG Size() const { return m_Size; }

 private:
  std::unique_ptr<BYTE[]> m_Data;
  LONG m_Size = 0;
};

}  // namespace tonvert
