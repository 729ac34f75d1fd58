// From a class ID to an object.
#include <tonvert4/com_ptr.h>
#include <tonvert4/text.h>

#include <list>
#include <mutex>

#include "platform/portable/registry_file.h"
#include "platform/server/errors.h"

using namespace tonvert;

namespace {

// The class objects that the process has registered. The latest for a class holds.
class ClassObjects {
 public:
  // Never destroyed: at exit the modules of the objects still registered may be gone.
  static ClassObjects& OfProcess() {
    static ClassObjects& objects = *new ClassObjects();
    return objects;
  }

  DWORD Add(REFCLSID clsid, IUnknown* object) {
    const std::lock_guard lock(m_Mutex);
    m_Entries.push_front({++m_LastCookie, clsid, ComPtr<IUnknown>(object)});
    return m_LastCookie;
  }

  // The caller releases the object, outside the lock.
  ComPtr<IUnknown> Take(DWORD cookie) {
    const std::lock_guard lock(m_Mutex);
    const auto found = std::ranges::find(m_Entries, cookie, &Entry::Cookie);
    if (found == m_Entries.end()) return {};
    ComPtr<IUnknown> object = std::move(found->Object);
    m_Entries.erase(found);
    return object;
  }

  ComPtr<IUnknown> Find(REFCLSID clsid) {
    const std::lock_guard lock(m_Mutex);
    const auto found = std::ranges::find(m_Entries, clsid, &Entry::Clsid);
    return found == m_Entries.end() ? ComPtr<IUnknown>() : found->Object;
  }

 private:
  struct Entry {
    DWORD Cookie;
    CLSID Clsid;
    ComPtr<IUnknown> Object;
  };

  std::mutex m_Mutex;
  std::list<Entry> m_Entries;
  DWORD m_LastCookie = 0;
};

HRESULT GetFactory(REFCLSID clsid, ComPtr<IClassFactory>& factory) {
  if (const ComPtr<IUnknown> object = ClassObjects::OfProcess().Find(clsid)) {
    return object->QueryInterface(IID_IClassFactory, factory.PutVoid());
  }
  const auto path = ReadRegistryValue("CLSID\\" + GuidText(clsid) + "\\InprocServer32");
  if (!path) return REGDB_E_CLASSNOTREG;
  const HMODULE module = LoadLibraryW(ToUtf16(*path).c_str());
  if (!module) return CO_E_DLLNOTFOUND;
  const auto address = reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject"));
  if (!address) return CO_E_ERRORINDLL;
  const auto getClassObject = reinterpret_cast<HRESULT (*)(REFCLSID, REFIID, void**)>(address);
  return getClassObject(clsid, IID_IClassFactory, factory.PutVoid());
}

}  // namespace

HRESULT CoInitialize(void*) { return S_OK; }
HRESULT CoInitializeEx(void*, DWORD) { return S_OK; }
void CoUninitialize() {}

HRESULT OleRun(IUnknown* object) { return object ? S_OK : E_INVALIDARG; }

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid,
                         void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!(context & CLSCTX_INPROC_SERVER)) return REGDB_E_CLASSNOTREG;
  return Guarded([&] {
    ComPtr<IClassFactory> factory;
    const HRESULT result = GetFactory(clsid, factory);
    return FAILED(result) ? result : factory->CreateInstance(outer, iid, object);
  });
}

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* factory, DWORD, DWORD, DWORD* cookie) {
  if (!factory || !cookie) return E_INVALIDARG;
  return Guarded([&] { *cookie = ClassObjects::OfProcess().Add(clsid, factory); });
}

HRESULT CoRevokeClassObject(DWORD cookie) {
  return Guarded([&] { return ClassObjects::OfProcess().Take(cookie) ? S_OK : E_INVALIDARG; });
}
