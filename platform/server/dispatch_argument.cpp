#include "platform/server/dispatch_argument.h"

#include <cstring>

#include "platform/value_size.h"

namespace tonvert {
namespace {

constexpr VARTYPE VariantReference = VT_VARIANT | VT_BYREF;

// The value that a reference leads to, on loan. Scripts pass every variable by reference.
VARIANT Dereferenced(const VARIANT& given) {
  const VARIANT& inner = given.vt == VariantReference && given.pvarVal ? *given.pvarVal : given;
  const auto type = static_cast<VARTYPE>(inner.vt & ~VT_BYREF);
  if (inner.vt == type || type == VT_VARIANT || !inner.byref) return inner;

  VARIANT value{};
  std::memcpy(&value.llVal, inner.byref, ValueSize(type));
  value.vt = type;
  return value;
}

bool FitsAsItIs(VARTYPE given, VARTYPE wanted) {
  // The member itself says what is wrong with an array of other elements.
  if (wanted & VT_ARRAY) return (given & VT_ARRAY) != 0;
  return given == wanted || wanted == VT_VARIANT || (wanted == VT_UNKNOWN && given == VT_DISPATCH);
}

}  // namespace

HRESULT DispatchArgument::Bind(const DispatchParameter& parameter, const VARIANT& given,
                               VARIANT& value) {
  m_Parameter = &parameter;
  m_Given = given;
  if (!parameter.IsOut) return BindIn(value);

  const bool fits = given.vt == VariantReference || given.vt == (parameter.Type | VT_BYREF);
  if (!fits || !given.byref) return DISP_E_TYPEMISMATCH;
  if (parameter.Type != VT_VARIANT) value.vt = parameter.Type;
  return S_OK;
}

HRESULT DispatchArgument::BindIn(VARIANT& value) {
  value = Dereferenced(m_Given);
  if (value.vt & VT_BYREF) return DISP_E_TYPEMISMATCH;

  // A script's small integers have 16 bits, with anything in the bytes above them.
  const bool widen = m_Parameter->Type == VT_VARIANT && value.vt == VT_I2;
  const VARTYPE wanted = widen ? VARTYPE{VT_I4} : m_Parameter->Type;
  if (FitsAsItIs(value.vt, wanted)) return S_OK;

  const HRESULT result = VariantChangeType(&m_Converted, &value, 0, wanted);
  value = m_Converted;
  return result;
}

void DispatchArgument::Return(const VARIANT& value) const {
  if (!m_Parameter->IsOut) return;
  if (m_Given.vt != VariantReference) {
    std::memcpy(m_Given.byref, &value.llVal, ValueSize(m_Parameter->Type));
    return;
  }
  VariantClear(m_Given.pvarVal);
  const bool lacksItsArray = (value.vt & VT_ARRAY) && !value.parray;
  *m_Given.pvarVal = lacksItsArray ? VARIANT{} : value;
}

}  // namespace tonvert
