// The four exports of every module.
#include <algorithm>

#include "platform/server/class_factory.h"
#include "platform/server/registrar.h"

using namespace tonvert;

// A nonzero count means that something still needs the code, and S_FALSE keeps the DLL loaded.
STDAPI DllCanUnloadNow() { return ModuleLockCount == 0 ? S_OK : S_FALSE; }

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  // The output is null by now, so an unknown class leaves no stale pointer.
  const auto found = std::ranges::find(ThisModule.Classes, clsid, &ComClass::Id);
  if (found == ThisModule.Classes.end()) return CLASS_E_CLASSNOTAVAILABLE;
  // No exception may cross the export.
  return Guarded([&] { return ClassFactory::Make(found->Create)->QueryInterface(iid, object); });
}

STDAPI DllRegisterServer() {
  return Guarded([] { RegisterModule(ThisModule); });
}

STDAPI DllUnregisterServer() {
  return Guarded([] { UnregisterModule(ThisModule); });
}
