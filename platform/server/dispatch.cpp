#include "platform/server/dispatch.h"

#include <tonvert4/text.h>

#include <algorithm>

#include "platform/server/dispatch_argument.h"

namespace tonvert {
namespace {

// The position of the member or parameter called `name`.
template <class Named>
DISPID PositionOf(std::span<const Named> items, LPCOLESTR name) {
  const std::string wanted = name ? ToUtf8(name) : "";
  const auto found = std::ranges::find_if(
      items, [&](const Named& item) { return EqualsIgnoringCase(item.Name, wanted); });
  return found == items.end() ? DISPID_UNKNOWN : static_cast<DISPID>(found - items.begin());
}

// The parameters that a caller supplies.
std::span<const DispatchParameter> ParametersOf(const DispatchMember& member) {
  const size_t results = member.Kind == DISPATCH_PROPERTYGET ? 1 : 0;
  return {member.Parameters.data(), member.ParameterCount - results};
}

void DescribeFailure(HRESULT code, EXCEPINFO& exception) {
  exception = {};
  exception.scode = code;
  ComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, info.Put()) != S_OK) return;
  info->GetSource(&exception.bstrSource);
  info->GetDescription(&exception.bstrDescription);
}

// One call of a member, with its arguments in the order of its parameters.
class Invocation {
 public:
  explicit Invocation(const DispatchMember& member)
      : m_Member(member), m_Parameters(ParametersOf(member)) {}

  HRESULT Bind(const DISPPARAMS& given, UINT* badArgument) {
    if (given.cArgs != m_Parameters.size()) return DISP_E_BADPARAMCOUNT;
    if (given.cNamedArgs > given.cArgs) return E_INVALIDARG;
    if ((given.cArgs && !given.rgvarg) || (given.cNamedArgs && !given.rgdispidNamedArgs)) {
      return E_POINTER;
    }
    for (UINT i = given.cArgs; i-- > 0;) {
      const UINT position = i < given.cNamedArgs ? given.rgdispidNamedArgs[i] : given.cArgs - 1 - i;
      const HRESULT result = BindOne(position, given.rgvarg[i]);
      if (SUCCEEDED(result)) continue;
      if (badArgument) *badArgument = i;
      return result;
    }
    return S_OK;
  }

  HRESULT Call(IDispatch* object, Variant& result) {
    const HRESULT outcome = m_Member.Call(object, m_Values.data());
    const size_t count = m_Parameters.size();
    for (size_t i = 0; i < count; ++i) m_Arguments[i].Return(m_Values[i]);
    if (count < m_Member.ParameterCount && SUCCEEDED(outcome)) {
      m_Values[count].vt = m_Member.Parameters[count].Type;
      *result.Put() = m_Values[count];
    }
    return outcome;
  }

 private:
  HRESULT BindOne(size_t position, const VARIANT& given) {
    const bool isOpen = position < m_Parameters.size() && !m_Arguments[position].IsBound();
    if (!isOpen) return DISP_E_PARAMNOTFOUND;
    return m_Arguments[position].Bind(m_Parameters[position], given, m_Values[position]);
  }

  const DispatchMember& m_Member;
  std::span<const DispatchParameter> m_Parameters;
  std::array<DispatchArgument, DispatchMember::MaxParameters> m_Arguments;
  std::array<VARIANT, DispatchMember::MaxParameters> m_Values{};
};

}  // namespace

HRESULT FindDispatchIds(DispatchTable table, std::span<const LPOLESTR> names, DISPID* ids) {
  if (names.empty()) return E_INVALIDARG;
  std::fill_n(ids, names.size(), DISPID_UNKNOWN);
  const DISPID position = PositionOf(table, names[0]);
  if (position == DISPID_UNKNOWN) return DISP_E_UNKNOWNNAME;

  const DispatchMember& member = table[position];
  ids[0] = member.Id;
  for (size_t i = 1; i < names.size(); ++i) ids[i] = PositionOf(ParametersOf(member), names[i]);
  return std::count(ids, ids + names.size(), DISPID_UNKNOWN) == 0 ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT InvokeMember(DispatchTable table, IDispatch* object, DISPID id, WORD kind,
                     const DISPPARAMS& arguments, VARIANT* result, EXCEPINFO* exception,
                     UINT* badArgument) {
  const auto member = std::ranges::find(table, id, &DispatchMember::Id);
  if (member == table.end() || !(member->Kind & kind)) return DISP_E_MEMBERNOTFOUND;

  Invocation invocation(*member);
  if (const HRESULT bound = invocation.Bind(arguments, badArgument); FAILED(bound)) return bound;

  SetErrorInfo(0, nullptr);  // or a failure that sets none would be described as an earlier one
  Variant value;
  const HRESULT outcome = invocation.Call(object, value);
  if (result) *result = value.Detach();
  if (SUCCEEDED(outcome)) return S_OK;
  if (exception) DescribeFailure(outcome, *exception);
  return DISP_E_EXCEPTION;
}

}  // namespace tonvert
