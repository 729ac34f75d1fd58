#pragma once

#include <tonvert4/com.h>
#include <tonvert4/ids.h>

#include <utility>

namespace tonvert {

// Holds one reference to a COM object, or none.
template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(const ComPtr& other) : ComPtr(other.m_Object) {}
  ComPtr(ComPtr&& other) noexcept : m_Object(other.Detach()) {}
  ~ComPtr() { Reset(); }

  // Adds a reference of its own.
  explicit ComPtr(T* object) : m_Object(object) {
    if (m_Object) m_Object->AddRef();
  }

  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(m_Object, other.m_Object);
    return *this;
  }

  T* Get() const { return m_Object; }
  T* operator->() const { return m_Object; }
  T& operator*() const { return *m_Object; }
  explicit operator bool() const { return m_Object != nullptr; }

  // Lets go of the object, and gives the address for an out-argument to fill.
  T** Put() {
    Reset();
    return &m_Object;
  }
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }

  // Passes the reference to the caller.
  [[nodiscard]] T* Detach() { return std::exchange(m_Object, nullptr); }

  void Reset() {
    if (T* object = Detach()) object->Release();
  }

  // Fills an out-argument with a reference for the caller.
  template <class Interface>
  HRESULT CopyTo(Interface** out) const {
    if (!out) return E_POINTER;
    *out = ComPtr(*this).Detach();
    return S_OK;
  }

  // Another interface of the object; null unless it answers with exactly S_OK.
  template <class Interface>
  ComPtr<Interface> As() const {
    ComPtr<Interface> other;
    if (m_Object && m_Object->QueryInterface(IidOf<Interface>, other.PutVoid()) != S_OK) {
      other.Reset();
    }
    return other;
  }

 private:
  T* m_Object = nullptr;
};

// Creates an object of a registered class.
template <class Interface>
HRESULT CreateInstance(REFCLSID clsid, ComPtr<Interface>& object) {
  return CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IidOf<Interface>, object.PutVoid());
}

}  // namespace tonvert
