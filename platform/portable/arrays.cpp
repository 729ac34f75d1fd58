#include <tonvert4/com.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <span>

#include "core/bytes.h"
#include "core/c_handle.h"
#include "core/large_pages.h"
#include "platform/value_size.h"

using namespace tonvert;

namespace {

// As on Windows, the element type is kept in the 32 bits before the descriptor.
constexpr size_t PrefixSize = 16;
constexpr USHORT HasElementType = 0x80;

// The features of an array whose memory belongs to the host: on its stack, static or embedded.
constexpr USHORT NotOnTheHeap = 0x7;

uint8_t* TypeField(SAFEARRAY* array) { return reinterpret_cast<uint8_t*>(array) - sizeof(DWORD); }

std::span<SAFEARRAYBOUND> BoundsOf(SAFEARRAY* array) { return {array->rgsabound, array->cDims}; }

// Stops at a count that no allocation can meet.
size_t ElementCount(SAFEARRAY* array) {
  size_t count = 1;
  for (const SAFEARRAYBOUND& bound : BoundsOf(array)) {
    if (__builtin_mul_overflow(count, bound.cElements, &count)) return SIZE_MAX;
  }
  return count;
}

void ClearElements(SAFEARRAY* array) {
  VARTYPE type = VT_EMPTY;
  SafeArrayGetVartype(array, &type);
  if (type != VT_VARIANT && type != VT_BSTR && type != VT_UNKNOWN && type != VT_DISPATCH) return;

  const ByteView data(static_cast<uint8_t*>(array->pvData), ElementCount(array) * ValueSize(type));
  ForEachBlock(data, ValueSize(type), [type](ByteView element) {
    VARIANT value{};
    value.vt = type;
    std::memcpy(type == VT_VARIANT ? &value : static_cast<void*>(&value.byref), element.data(),
                element.size());
    VariantClear(&value);
  });
}

HRESULT GetBound(SAFEARRAY* array, UINT dimension, bool upper, LONG* result) {
  if (!array || !result) return E_INVALIDARG;
  if (dimension < 1 || dimension > array->cDims) return DISP_E_BADINDEX;
  const SAFEARRAYBOUND& bound = BoundsOf(array)[array->cDims - dimension];
  *result = upper ? static_cast<LONG>(bound.lLbound + bound.cElements - 1) : bound.lLbound;
  return S_OK;
}

}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE type, UINT dimensions, SAFEARRAYBOUND* bounds) {
  if (!bounds || dimensions == 0 || dimensions > std::numeric_limits<USHORT>::max()) return nullptr;
  if (ValueSize(type) == 0 || (type & VT_ARRAY)) return nullptr;

  const size_t size = PrefixSize + sizeof(SAFEARRAY) + (dimensions - 1) * sizeof(SAFEARRAYBOUND);
  CHandle<uint8_t, std::free> block(static_cast<uint8_t*>(std::calloc(size, 1)));
  if (!block) return nullptr;

  auto* array = reinterpret_cast<SAFEARRAY*>(block.get() + PrefixSize);
  StoreLe<DWORD>(TypeField(array), type);
  array->cDims = static_cast<USHORT>(dimensions);
  array->fFeatures = HasElementType;
  array->cbElements = static_cast<ULONG>(ValueSize(type));
  std::reverse_copy(bounds, bounds + dimensions, BoundsOf(array).begin());
  // A large block comes as fresh pages, which calloc need not pass over to clear.
  array->pvData = std::calloc(std::max<size_t>(ElementCount(array), 1), array->cbElements);
  if (!array->pvData) return nullptr;
  PreferLargePages(array->pvData, ElementCount(array) * array->cbElements);
  return reinterpret_cast<SAFEARRAY*>(block.release() + PrefixSize);
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE type, LONG lowerBound, ULONG count) {
  SAFEARRAYBOUND bound = {count, lowerBound};
  return SafeArrayCreate(type, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* array) {
  if (!array) return S_OK;
  if (array->cLocks > 0) return DISP_E_ARRAYISLOCKED;
  if (array->fFeatures & NotOnTheHeap) return S_OK;
  ClearElements(array);
  std::free(array->pvData);
  std::free(reinterpret_cast<uint8_t*>(array) - PrefixSize);
  return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data) {
  if (!array || !data) return E_INVALIDARG;
  ++array->cLocks;
  *data = array->pvData;
  return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* array) {
  if (!array) return E_INVALIDARG;
  if (array->cLocks == 0) return E_UNEXPECTED;
  --array->cLocks;
  return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dimension, LONG* bound) {
  return GetBound(array, dimension, false, bound);
}

HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dimension, LONG* bound) {
  return GetBound(array, dimension, true, bound);
}

HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* type) {
  if (!array || !type || !(array->fFeatures & HasElementType)) return E_INVALIDARG;
  *type = LoadLe<VARTYPE>(TypeField(array));
  return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* array) { return array ? array->cDims : 0; }

UINT SafeArrayGetElemsize(SAFEARRAY* array) { return array ? array->cbElements : 0; }
