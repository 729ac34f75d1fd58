// COM objects and their creation.
#pragma once

#include <tonvert4/portable/types.h>

inline constexpr HRESULT CLASS_E_NOAGGREGATION = 0x80040110;
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = 0x80040111;
inline constexpr HRESULT REGDB_E_CLASSNOTREG = 0x80040154;
inline constexpr HRESULT CO_E_CLASSSTRING = 0x800401F3;
inline constexpr HRESULT CO_E_DLLNOTFOUND = 0x800401F8;
inline constexpr HRESULT CO_E_ERRORINDLL = 0x800401F9;

inline constexpr IID IID_IUnknown = {0, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IClassFactory = {1, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IObjectWithSite = {
    0xFC4801A3, 0x2BA9, 0x11CF, {0xA2, 0x29, 0x00, 0xAA, 0x00, 0x3D, 0x73, 0x52}};

struct IUnknown {
  virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
};

struct IClassFactory : IUnknown {
  virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) = 0;
  virtual HRESULT LockServer(BOOL lock) = 0;
};

struct IObjectWithSite : IUnknown {
  virtual HRESULT SetSite(IUnknown* site) = 0;
  virtual HRESULT GetSite(REFIID iid, void** site) = 0;
};

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
inline constexpr DWORD CLSCTX_ALL = 0x17;
inline constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;
inline constexpr DWORD REGCLS_MULTIPLEUSE = 1;

// There are no apartments: these do nothing, and objects can be created without them.
STDAPI CoInitialize(void* reserved);
STDAPI CoInitializeEx(void* reserved, DWORD model);
STDAPI_(void) CoUninitialize();

// Looks among the class objects of this process, then in the registry. A module stays loaded.
STDAPI CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);
STDAPI CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid);

// Makes a class creatable in this process, whatever the registry says.
STDAPI CoRegisterClassObject(REFCLSID clsid, IUnknown* factory, DWORD context, DWORD flags,
                             DWORD* cookie);
STDAPI CoRevokeClassObject(DWORD cookie);

// Does nothing: an in-process object always runs.
STDAPI OleRun(IUnknown* object);

// Writes "{XXXXXXXX-...}" and returns its length with the terminator, or 0 if it does not fit.
STDAPI_(int) StringFromGUID2(REFGUID guid, LPOLESTR text, int capacity);
