#include <tonvert4/bstr.h>
#include <tonvert4/com.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/server/errors.h"

using namespace tonvert;

namespace {

constexpr double CurrencyUnit = 10000;

double ParseNumber(const std::string& text) {
  double number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (error != std::errc() || stop != end) throw ComError(DISP_E_TYPEMISMATCH);
  return number;
}

double NumberIn(const VARIANT& value) {
  // clang-format off
  switch (value.vt) {
    case VT_EMPTY: return 0;
    case VT_I1: return static_cast<int8_t>(value.bVal);
    case VT_UI1: return value.bVal;
    case VT_I2: case VT_BOOL: return value.iVal;
    case VT_UI2: return value.uiVal;
    case VT_I4: case VT_INT: return value.lVal;
    case VT_UI4: case VT_UINT: return value.ulVal;
    case VT_I8: return static_cast<double>(value.llVal);
    case VT_UI8: return static_cast<double>(value.ullVal);
    case VT_CY: return static_cast<double>(value.llVal) / CurrencyUnit;
    case VT_R4: return value.fltVal;
    case VT_R8: return value.dblVal;
    case VT_BSTR: return ParseNumber(ToUtf8(ViewOf(value.bstrVal)));
    default: throw ComError(DISP_E_TYPEMISMATCH);
  }
  // clang-format on
}

template <class T>
T Narrowed(double number) {
  using Limits = std::numeric_limits<T>;
  if (!(number >= Limits::lowest() && number <= Limits::max())) throw ComError(DISP_E_OVERFLOW);
  return static_cast<T>(number);
}

VARIANT Converted(const VARIANT& from, VARTYPE type) {
  VARIANT value{};
  value.vt = type;
  if (type == VT_I4) {
    value.lVal = Narrowed<LONG>(std::nearbyint(NumberIn(from)));  // a half goes to the even side
  } else if (type == VT_R4) {
    value.fltVal = Narrowed<FLOAT>(NumberIn(from));
  } else if (type == VT_R8) {
    value.dblVal = NumberIn(from);
  } else {
    throw ComError(DISP_E_TYPEMISMATCH);
  }
  return value;
}

}  // namespace

void VariantInit(VARIANT* value) {
  if (value) value->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* value) {
  if (!value) return E_INVALIDARG;
  if (value->vt == VT_BSTR) {
    SysFreeString(value->bstrVal);
  } else if (value->vt == VT_UNKNOWN || value->vt == VT_DISPATCH) {
    if (value->punkVal) value->punkVal->Release();
  } else if ((value->vt & (VT_ARRAY | VT_BYREF)) == VT_ARRAY) {
    if (const HRESULT result = SafeArrayDestroy(value->parray); FAILED(result)) return result;
  }
  value->vt = VT_EMPTY;
  return S_OK;
}

HRESULT VariantChangeType(VARIANT* to, const VARIANT* from, USHORT, VARTYPE type) {
  if (!to || !from) return E_INVALIDARG;
  return Guarded([&] {
    const VARIANT value = Converted(*from, type);
    ThrowIfFailed(VariantClear(to));
    *to = value;
  });
}
