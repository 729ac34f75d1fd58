#pragma once

#include <tonvert4/com_ptr.h>

#include "platform/server/dispatch_table.h"
#include "platform/server/errors.h"
#include "platform/server/this_module.h"

namespace tonvert {

// The ID of the member names[0], then the positions of the parameters named after it.
HRESULT FindDispatchIds(DispatchTable table, std::span<const LPOLESTR> names, DISPID* ids);

// A member that fails gives DISP_E_EXCEPTION, with its code and error information in `exception`.
HRESULT InvokeMember(DispatchTable table, IDispatch* object, DISPID id, WORD kind,
                     const DISPPARAMS& arguments, VARIANT* result, EXCEPINFO* exception,
                     UINT* badArgument);

// A base for a ComObject: IDispatch for the interface `Dual`, from an array of DispatchMember.
// Calls need no type library, so they work alike everywhere, and without registration.
template <class Dual, const auto& Members>
class Dispatch : public Dual {
 public:
  using Interface = Dual;

  STDMETHODIMP GetTypeInfoCount(UINT* count) final {
    return Guarded([&] { return ReturnValue(LoadTypeInfo(IidOf<Dual>) ? 1 : 0, count); });
  }

  STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** info) final {
    if (!info) return E_POINTER;
    *info = nullptr;
    return Guarded([&] {
      if (index == 0) *info = LoadTypeInfo(IidOf<Dual>).Detach();
      return *info ? S_OK : DISP_E_BADINDEX;
    });
  }

  STDMETHODIMP GetIDsOfNames(REFIID reserved, LPOLESTR* names, UINT count, LCID,
                             DISPID* ids) final {
    if (reserved != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    if (!names || !ids) return E_POINTER;
    return Guarded([&] { return FindDispatchIds(Members, {names, count}, ids); });
  }

  STDMETHODIMP Invoke(DISPID id, REFIID reserved, LCID, WORD kind, DISPPARAMS* arguments,
                      VARIANT* result, EXCEPINFO* exception, UINT* badArgument) final {
    if (reserved != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    if (!arguments) return E_POINTER;
    return InvokeMember(Members, this, id, kind, *arguments, result, exception, badArgument);
  }
};

}  // namespace tonvert
