// Automation's values: strings, arrays and variants.
#pragma once

#include <tonvert4/portable/objects.h>

inline constexpr HRESULT DISP_E_TYPEMISMATCH = 0x80020005;
inline constexpr HRESULT DISP_E_OVERFLOW = 0x8002000A;
inline constexpr HRESULT DISP_E_BADINDEX = 0x8002000B;
inline constexpr HRESULT DISP_E_ARRAYISLOCKED = 0x8002000D;

using VARTYPE = uint16_t;

enum VARENUM {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_CY = 6,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
};

using VARIANT_BOOL = int16_t;
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// Terminated text whose length in bytes is in the 32 bits before it. Null counts as empty.
using BSTR = OLECHAR*;

STDAPI_(BSTR) SysAllocString(const OLECHAR* text);
STDAPI_(BSTR) SysAllocStringLen(const OLECHAR* text, UINT length);
STDAPI_(UINT) SysStringLen(BSTR text);
STDAPI_(UINT) SysStringByteLen(BSTR text);
STDAPI_(void) SysFreeString(BSTR text);

struct SAFEARRAYBOUND {
  ULONG cElements;
  LONG lLbound;
};

struct SAFEARRAY {
  USHORT cDims;
  USHORT fFeatures;
  ULONG cbElements;
  ULONG cLocks;
  void* pvData;
  SAFEARRAYBOUND rgsabound[1];  // cDims of them, the last dimension first
};

// The elements start as zeros. Dimensions count from 1. An array in access cannot be destroyed.
STDAPI_(SAFEARRAY*) SafeArrayCreate(VARTYPE type, UINT dimensions, SAFEARRAYBOUND* bounds);
STDAPI_(SAFEARRAY*) SafeArrayCreateVector(VARTYPE type, LONG lowerBound, ULONG count);
STDAPI SafeArrayDestroy(SAFEARRAY* array);
STDAPI SafeArrayAccessData(SAFEARRAY* array, void** data);
STDAPI SafeArrayUnaccessData(SAFEARRAY* array);
STDAPI SafeArrayGetLBound(SAFEARRAY* array, UINT dimension, LONG* bound);
STDAPI SafeArrayGetUBound(SAFEARRAY* array, UINT dimension, LONG* bound);
STDAPI SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* type);
STDAPI_(UINT) SafeArrayGetDim(SAFEARRAY* array);
STDAPI_(UINT) SafeArrayGetElemsize(SAFEARRAY* array);

struct IDispatch;

struct VARIANT {
  VARTYPE vt;
  WORD wReserved1;
  WORD wReserved2;
  WORD wReserved3;
  union {
    void* record[2];  // the largest member, and first so that {} clears them all
    LONGLONG llVal;
    ULONGLONG ullVal;
    LONG lVal;
    ULONG ulVal;
    SHORT iVal;
    USHORT uiVal;
    BYTE bVal;
    FLOAT fltVal;
    DOUBLE dblVal;
    VARIANT_BOOL boolVal;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    SAFEARRAY* parray;
    LONG* plVal;
    IUnknown** ppunkVal;
    SAFEARRAY** pparray;
    VARIANT* pvarVal;
    void* byref;
  };
};

using VARIANTARG = VARIANT;

STDAPI_(void) VariantInit(VARIANT* value);
STDAPI VariantClear(VARIANT* value);

// Converts a number, a flag, an empty value or the text of a number to VT_I4, VT_R4 or VT_R8.
STDAPI VariantChangeType(VARIANT* to, const VARIANT* from, USHORT flags, VARTYPE type);
