#pragma once

#include <tonvert4/com.h>
#include <tonvert4/com_ptr.h>
#include <tonvert4/text.h>

#include <string>
#include <string_view>
#include <vector>

namespace tonvert {

// A COM module loaded by hand, for a host that wants no entries in the registry. On Windows, COM
// must be initialised on the thread for as long as this lives.
class Module {
 public:
  // The file name of the module `name` on this platform.
  static std::string FileName(std::string_view name) {
#ifdef _WIN32
    return std::string(name) + ".dll";
#else
    return "lib" + std::string(name) + ".so";
#endif
  }

  // `name` is such as "DolvexTonvert4". The file is looked for beside the program on Windows, and
  // beside libTonvertPlatform elsewhere.
  explicit Module(std::string_view name)
      : m_Handle(LoadLibraryW(ToUtf16(FileName(name)).c_str())) {}

  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  // The module stays loaded if any of its objects is still alive.
  ~Module() {
    for (const DWORD cookie : m_Cookies) CoRevokeClassObject(cookie);
    if (Call("DllCanUnloadNow") == S_OK) FreeLibrary(m_Handle);
  }

  explicit operator bool() const { return m_Handle != nullptr; }

  HRESULT GetFactory(REFCLSID clsid, ComPtr<IClassFactory>& factory) const {
    return Call<REFCLSID, REFIID>("DllGetClassObject", clsid, IID_IClassFactory, factory.PutVoid());
  }

  // Lets CoCreateInstance find one of the module's classes, as long as this lives. On Windows that
  // holds for the calling thread's apartment only.
  HRESULT Offer(REFCLSID clsid) {
    ComPtr<IClassFactory> factory;
    if (const HRESULT result = GetFactory(clsid, factory); FAILED(result)) return result;
    const HRESULT result = CoRegisterClassObject(clsid, factory.Get(), CLSCTX_INPROC_SERVER,
                                                 REGCLS_MULTIPLEUSE, &m_Cookies.emplace_back());
    if (FAILED(result)) m_Cookies.pop_back();
    return result;
  }

  // Calls one of the module's exports, such as "DllRegisterServer".
  template <class... Args>
  HRESULT Call(const char* name, Args... args) const {
    if (!m_Handle) return CO_E_DLLNOTFOUND;
    const auto address = reinterpret_cast<void*>(GetProcAddress(m_Handle, name));
    if (!address) return CO_E_ERRORINDLL;
    return reinterpret_cast<HRESULT(WINAPI*)(Args...)>(address)(args...);
  }

 private:
  HMODULE m_Handle;
  std::vector<DWORD> m_Cookies;
};

}  // namespace tonvert
