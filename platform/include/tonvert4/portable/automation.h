// Automation's interfaces: late binding and error information.
#pragma once

#include <tonvert4/portable/objects.h>
#include <tonvert4/portable/values.h>

inline constexpr IID IID_IDispatch = {0x20400, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IErrorInfo = {
    0x1CF2B120, 0x547D, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};
inline constexpr IID IID_ICreateErrorInfo = {
    0x22F03340, 0x547D, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};
inline constexpr IID IID_ISupportErrorInfo = {
    0xDF0B3D60, 0x548F, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};

inline constexpr HRESULT DISP_E_UNKNOWNINTERFACE = 0x80020001;
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = 0x80020003;
inline constexpr HRESULT DISP_E_PARAMNOTFOUND = 0x80020004;
inline constexpr HRESULT DISP_E_UNKNOWNNAME = 0x80020006;
inline constexpr HRESULT DISP_E_EXCEPTION = 0x80020009;
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = 0x8002000E;

using DISPID = LONG;
inline constexpr DISPID DISPID_UNKNOWN = -1;

inline constexpr WORD DISPATCH_METHOD = 0x1;
inline constexpr WORD DISPATCH_PROPERTYGET = 0x2;
inline constexpr WORD DISPATCH_PROPERTYPUT = 0x4;

inline constexpr LCID LOCALE_USER_DEFAULT = 0x400;

// The named arguments come first; the others follow, from the last to the first.
struct DISPPARAMS {
  VARIANTARG* rgvarg;
  DISPID* rgdispidNamedArgs;
  UINT cArgs;
  UINT cNamedArgs;
};

struct EXCEPINFO {
  WORD wCode;
  WORD wReserved;
  BSTR bstrSource;
  BSTR bstrDescription;
  BSTR bstrHelpFile;
  DWORD dwHelpContext;
  void* pvReserved;
  HRESULT (*pfnDeferredFillIn)(EXCEPINFO*);
  SCODE scode;
};

struct ITypeInfo : IUnknown {};  // never handed out: there are no type libraries here

struct IDispatch : IUnknown {
  virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
  virtual HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) = 0;
  virtual HRESULT GetIDsOfNames(REFIID reserved, LPOLESTR* names, UINT count, LCID locale,
                                DISPID* ids) = 0;
  virtual HRESULT Invoke(DISPID id, REFIID reserved, LCID locale, WORD kind, DISPPARAMS* arguments,
                         VARIANT* result, EXCEPINFO* exception, UINT* badArgument) = 0;
};

struct IErrorInfo : IUnknown {
  virtual HRESULT GetGUID(GUID* iid) = 0;
  virtual HRESULT GetSource(BSTR* source) = 0;
  virtual HRESULT GetDescription(BSTR* description) = 0;
  virtual HRESULT GetHelpFile(BSTR* file) = 0;
  virtual HRESULT GetHelpContext(DWORD* context) = 0;
};

struct ICreateErrorInfo : IUnknown {
  virtual HRESULT SetGUID(REFGUID iid) = 0;
  virtual HRESULT SetSource(LPOLESTR source) = 0;
  virtual HRESULT SetDescription(LPOLESTR description) = 0;
  virtual HRESULT SetHelpFile(LPOLESTR file) = 0;
  virtual HRESULT SetHelpContext(DWORD context) = 0;
};

struct ISupportErrorInfo : IUnknown {
  virtual HRESULT InterfaceSupportsErrorInfo(REFIID iid) = 0;
};

STDAPI CreateErrorInfo(ICreateErrorInfo** info);

// Each thread holds one error. GetErrorInfo takes it away, and gives S_FALSE when there is none.
STDAPI SetErrorInfo(ULONG reserved, IErrorInfo* info);
STDAPI GetErrorInfo(ULONG reserved, IErrorInfo** info);
