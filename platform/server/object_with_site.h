#pragma once

#include <tonvert4/com_ptr.h>

namespace tonvert {

// A base for a ComObject: holds one reference to the site that a host gives it.
class ObjectWithSite : public IObjectWithSite {
 public:
  using Interface = IObjectWithSite;

  STDMETHODIMP SetSite(IUnknown* site) final {
    m_Site = ComPtr<IUnknown>(site);
    return S_OK;
  }

  STDMETHODIMP GetSite(REFIID iid, void** site) final {
    if (!site) return E_POINTER;
    *site = nullptr;
    return m_Site ? m_Site->QueryInterface(iid, site) : E_FAIL;
  }

 private:
  ComPtr<IUnknown> m_Site;
};

}  // namespace tonvert
