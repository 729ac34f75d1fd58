#include <tonvert4/com.h>

#include <cstdlib>
#include <limits>
#include <string>

#include "core/bytes.h"

using namespace tonvert;

namespace {

constexpr size_t PrefixSize = sizeof(UINT);

uint8_t* BlockOf(BSTR text) { return reinterpret_cast<uint8_t*>(text) - PrefixSize; }

}  // namespace

BSTR SysAllocString(const OLECHAR* text) {
  if (!text) return nullptr;
  return SysAllocStringLen(text, static_cast<UINT>(std::char_traits<OLECHAR>::length(text)));
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  const size_t size = size_t{length} * sizeof(OLECHAR);
  if (size > std::numeric_limits<UINT>::max()) return nullptr;
  auto* block = static_cast<uint8_t*>(std::calloc(PrefixSize + size + sizeof(OLECHAR), 1));
  if (!block) return nullptr;
  StoreLe<UINT>(block, static_cast<UINT>(size));
  if (text) std::memcpy(block + PrefixSize, text, size);
  return reinterpret_cast<BSTR>(block + PrefixSize);
}

UINT SysStringLen(BSTR text) { return SysStringByteLen(text) / sizeof(OLECHAR); }

UINT SysStringByteLen(BSTR text) { return text ? LoadLe<UINT>(BlockOf(text)) : 0; }

void SysFreeString(BSTR text) {
  if (text) std::free(BlockOf(text));
}
