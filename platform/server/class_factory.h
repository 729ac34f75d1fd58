#pragma once

#include "platform/server/com_object.h"
#include "platform/server/module_description.h"

namespace tonvert {

class ClassFactory final : public ComObject<ClassFactory, IClassFactory> {
 public:
  explicit ClassFactory(decltype(ComClass::Create) create) : m_Create(create) {}

  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    return m_Create(outer, iid, object);
  }

  STDMETHODIMP LockServer(BOOL lock) override {
    ModuleLockCount += lock ? 1 : -1;
    return S_OK;
  }

 private:
  decltype(ComClass::Create) m_Create;
};

}  // namespace tonvert
