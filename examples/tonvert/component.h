#pragma once

#include <tonvert4/module.h>

#include <string_view>

namespace tonvert::sample {

// Throws a Failure that says what failed and, in the component's words, why.
void Check(HRESULT result, std::string_view what);

// Makes the converter and the host framework's classes creatable for as long as it lives, with no
// entry in the registry. A host that relies on registration needs only CoInitialize.
class Component {
 public:
  Component();

 private:
  struct Apartment {
    Apartment() { Check(CoInitialize(nullptr), "cannot start COM"); }
    ~Apartment() { CoUninitialize(); }
  };

  Apartment m_Apartment;
  Module m_Framework{"TonvertHost"};
  Module m_Converter{"DolvexTonvert4"};
};

template <class Interface>
ComPtr<Interface> Create(REFCLSID clsid) {
  ComPtr<Interface> object;
  Check(CreateInstance(clsid, object), "cannot create an object");
  return object;
}

}  // namespace tonvert::sample
