#pragma once

#include <tonvert4/com_ptr.h>

#include <atomic>
#include <concepts>
#include <utility>

#include "platform/server/errors.h"

namespace tonvert {

// The live objects and the server locks of this module. Each module has a count of its own.
inline std::atomic<LONG> ModuleLockCount;

// A base of a ComObject is an interface, or a class that implements the one it names Interface.
template <class Base>
struct InterfaceOf {
  using Type = Base;
};

template <class Base>
requires requires { typename Base::Interface; }
struct InterfaceOf<Base> {
  using Type = typename Base::Interface;
};

// IUnknown for the final class `Self`, by itself or aggregated. QueryInterface answers the
// interface of each base, and IDispatch with the first dual one.
template <class Self, class... Bases>
class ComObject : public Bases... {
 public:
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  // Creates an object directly. Throws std::bad_alloc, and what the constructor throws.
  template <class... Args>
  static ComPtr<Self> Make(Args&&... args) {
    return ComPtr<Self>(new Self(std::forward<Args>(args)...));
  }

  // Creates an object as a class factory does.
  static HRESULT Create(IUnknown* outer, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer && iid != IID_IUnknown) return CLASS_E_NOAGGREGATION;
    return Guarded([&] {
      ComObject& created = *new Self();
      const ComPtr<IUnknown> identity(&created.m_Inner);
      if (outer) created.m_Controller = outer;
      return identity->QueryInterface(iid, object);
    });
  }

  STDMETHODIMP QueryInterface(REFIID iid, void** object) final {
    return m_Controller->QueryInterface(iid, object);
  }
  ULONG STDMETHODCALLTYPE AddRef() final { return m_Controller->AddRef(); }
  ULONG STDMETHODCALLTYPE Release() final { return m_Controller->Release(); }

 protected:
  ComObject() { ++ModuleLockCount; }
  ~ComObject() { --ModuleLockCount; }

 private:
  // The object's own identity and count. Only an aggregating object gets to bypass its outer one.
  class InnerUnknown final : public IUnknown {
   public:
    explicit InnerUnknown(ComObject& owner) : m_Owner(owner) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
      if (!object) return E_POINTER;
      IUnknown* found = iid == IID_IUnknown ? this : m_Owner.Find(iid);
      *object = ComPtr<IUnknown>(found).Detach();
      return found ? S_OK : E_NOINTERFACE;
    }

    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_References; }

    [[gnu::noinline]] ULONG STDMETHODCALLTYPE Release() override {
      const ULONG left = --m_References;
      if (left == 0) delete static_cast<Self*>(&m_Owner);
      return left;
    }

   private:
    ComObject& m_Owner;
    std::atomic<ULONG> m_References = 0;  // a registered class factory serves every thread
  };

  template <class Base>
  static bool Answers(REFIID iid) {
    return iid == IidOf<typename InterfaceOf<Base>::Type> ||
           (std::derived_from<Base, IDispatch> && iid == IID_IDispatch);
  }

  IUnknown* Find(REFIID iid) {
    IUnknown* found = nullptr;
    ((found = !found && Answers<Bases>(iid) ? static_cast<Bases*>(this) : found), ...);
    return found;
  }

  InnerUnknown m_Inner{*this};
  IUnknown* m_Controller = &m_Inner;  // not counted: an outer object outlives its inner one
};

}  // namespace tonvert
