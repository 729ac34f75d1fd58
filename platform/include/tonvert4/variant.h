#pragma once

#include <tonvert4/bstr.h>
#include <tonvert4/com.h>
#include <tonvert4/com_ptr.h>

#include <concepts>
#include <utility>

namespace tonvert {

// A VARIANT that owns its value. The data bytes that the value leaves are zero. Where a VARIANT is
// taken by value this one is lent, as COM expects of an [in] argument.
class Variant : public VARIANT {
 public:
  Variant() : VARIANT{} {}

  // A template, so that no pointer is taken for a flag.
  template <std::same_as<bool> Flag>
  explicit Variant(Flag flag) : Variant(VT_BOOL) {
    boolVal = flag ? VARIANT_TRUE : VARIANT_FALSE;
  }

  template <std::signed_integral Integer>
  explicit Variant(Integer value) : Variant(sizeof value > sizeof(LONG) ? VT_I8 : VT_I4) {
    llVal = sizeof value > sizeof(LONG) ? LONGLONG{value} : LONGLONG{static_cast<ULONG>(value)};
  }

  explicit Variant(double value) : Variant(VT_R8) { dblVal = value; }
  explicit Variant(Bstr text) : Variant(VT_BSTR) { bstrVal = text.Detach(); }
  explicit Variant(std::string_view utf8) : Variant(Bstr(utf8)) {}
  explicit Variant(ComPtr<IUnknown> object) : Variant(VT_UNKNOWN) { punkVal = object.Detach(); }
  explicit Variant(ComPtr<IDispatch> object) : Variant(VT_DISPATCH) { pdispVal = object.Detach(); }

  Variant(Variant&& other) noexcept : VARIANT(other.Detach()) {}
  Variant& operator=(Variant&& other) noexcept {
    std::swap<VARIANT>(*this, other);
    return *this;
  }
  ~Variant() { VariantClear(this); }

  // Frees the value, and gives the address for an out-argument to fill.
  VARIANT* Put() {
    *this = Variant();
    return this;
  }

  // Passes the value to the caller.
  [[nodiscard]] VARIANT Detach() { return std::exchange<VARIANT>(*this, VARIANT{}); }

 private:
  explicit Variant(VARENUM type) : VARIANT{} { vt = static_cast<VARTYPE>(type); }
};

}  // namespace tonvert
