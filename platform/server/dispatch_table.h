// The members of a dual interface as late binding sees them. A table is written as
//
//   constexpr DispatchMember Members[] = {
//       Method<&IThing::Convert>(0x3, "Convert", "Input", Out("Output")),
//       Property<&IThing::get_Size>(0x4, "Size"),
//   };
//
// and the types come from the signatures.
#pragma once

#include <tonvert4/com.h>

#include <array>
#include <concepts>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/bytes.h"

namespace tonvert {

struct DispatchParameter {
  constexpr DispatchParameter(const char* name = "") : Name(name) {}

  std::string_view Name;
  bool IsOut = false;
  VARTYPE Type = VT_EMPTY;  // of the value, also where its address is passed
};

constexpr DispatchParameter Out(const char* name) {
  DispatchParameter parameter(name);
  parameter.IsOut = true;
  return parameter;
}

struct DispatchMember {
  static constexpr size_t MaxParameters = 6;

  DISPID Id;
  std::string_view Name;
  WORD Kind;  // DISPATCH_METHOD, or DISPATCH_PROPERTYGET, whose last parameter is the result
  std::array<DispatchParameter, MaxParameters> Parameters;
  size_t ParameterCount;

  // Calls the member with one VARIANT of the right type for each parameter.
  HRESULT (*Call)(IDispatch* object, VARIANT* values);
};

using DispatchTable = std::span<const DispatchMember>;

namespace dispatch_detail {

// VT_EMPTY for what is no Automation value.
template <class T>
constexpr VARTYPE TypeOf() {
  if (std::same_as<T, LONG>) return VT_I4;
  if (std::same_as<T, LONGLONG>) return VT_I8;
  if (std::same_as<T, FLOAT>) return VT_R4;
  if (std::same_as<T, DOUBLE>) return VT_R8;
  if (std::same_as<T, BSTR>) return VT_BSTR;
  if (std::same_as<T, VARIANT>) return VT_VARIANT;
  if (std::same_as<T, SAFEARRAY*>) return VT_ARRAY | VT_UI1;
  if (std::same_as<T, IUnknown*>) return VT_UNKNOWN;
  if (std::convertible_to<T, IDispatch*>) return VT_DISPATCH;
  return VT_EMPTY;
}

template <class Arg>
constexpr bool IsAddress = TypeOf<Arg>() == VT_EMPTY;

template <class Arg>
constexpr DispatchParameter Typed(DispatchParameter parameter) {
  using Value = std::conditional_t<IsAddress<Arg>, std::remove_pointer_t<Arg>, Arg>;
  static_assert(TypeOf<Value>() != VT_EMPTY, "late binding cannot pass this type");
  parameter.Type = TypeOf<Value>();
  return parameter;
}

template <class Arg>
Arg Unpack(VARIANT& value) {
  if constexpr (std::same_as<Arg, VARIANT>) {
    return value;
  } else if constexpr (std::same_as<Arg, VARIANT*>) {
    return &value;
  } else if constexpr (IsAddress<Arg>) {
    return reinterpret_cast<Arg>(&value.llVal);
  } else {
    return LoadLe<Arg>(reinterpret_cast<const uint8_t*>(&value.llVal));
  }
}

template <auto Function, class Interface, class... Args, class... Names>
constexpr DispatchMember Describe(HRESULT (STDMETHODCALLTYPE Interface::*)(Args...), DISPID id,
                                  std::string_view name, WORD kind, Names... names) {
  static_assert(sizeof...(Names) == sizeof...(Args), "each parameter needs its name");
  const auto call = [](IDispatch* object, VARIANT* values) {
    return [&]<size_t... Index>(std::index_sequence<Index...>) {
      return (static_cast<Interface*>(object)->*Function)(Unpack<Args>(values[Index])...);
    }
    (std::index_sequence_for<Args...>());
  };
  return {id, name, kind, {Typed<Args>(names)...}, sizeof...(Args), call};
}

}  // namespace dispatch_detail

template <auto Function, class... Names>
constexpr DispatchMember Method(DISPID id, std::string_view name, Names... parameters) {
  return dispatch_detail::Describe<Function>(Function, id, name, DISPATCH_METHOD, parameters...);
}

// A read-only property.
template <auto Getter>
constexpr DispatchMember Property(DISPID id, std::string_view name) {
  return dispatch_detail::Describe<Getter>(Getter, id, name, DISPATCH_PROPERTYGET, Out("pVal"));
}

}  // namespace tonvert
