#pragma once

#include <tonvert4/variant.h>

#include "platform/server/dispatch_table.h"

namespace tonvert {

// One argument of a late-bound call, on its way between the caller's VARIANT and the member.
class DispatchArgument {
 public:
  // Gives `value` the parameter's type. For an [in] parameter that is the caller's value, on loan
  // or converted; for an [out] parameter it is empty, and `given` must be a reference.
  HRESULT Bind(const DispatchParameter& parameter, const VARIANT& given, VARIANT& value);

  bool IsBound() const { return m_Parameter != nullptr; }

  // After the call: passes the `value` of an [out] parameter to the caller.
  void Return(const VARIANT& value) const;

 private:
  HRESULT BindIn(VARIANT& value);

  const DispatchParameter* m_Parameter = nullptr;
  VARIANT m_Given{};
  Variant m_Converted;
};

}  // namespace tonvert
