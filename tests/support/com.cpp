/*
 * Gives tests a COM environment with a private registry, and a way to call objects by name as a
 * script does. CallByName turns arguments in reading order into the reversed layout of IDispatch,
 * looks up the ids, invokes the member and collects the outcome in one result.
 */
#include "tests/support/com.h"

#include <algorithm>
#include <cstdlib>

namespace tonvert::test {
namespace {

// Takes over the string and frees it on return, once the text is converted. Null gives an empty
// text.
std::string TakeText(BSTR text) {
  Bstr owner;
  *owner.Put() = text;
  return owner.Utf8();
}

}  // namespace

ComScope::ComScope() {
#ifndef _WIN32
  setenv("TONVERT_REGISTRY", (m_Registry / "registry").c_str(), true);
#endif
  CoInitialize(nullptr);
}

ComScope::~ComScope() {
  // Drops any error that the test left on this thread, while COM is still open.
  SetErrorInfo(0, nullptr);
  CoUninitialize();
}

std::optional<std::string> RegistryText(std::string_view key, std::string_view name) {
  // Text that does not fit in 1024 units, with its terminator, makes the call fail and so reads as
  // absent.
  WCHAR text[1024];
  DWORD size = sizeof text;
  const LSTATUS status = RegGetValueW(HKEY_CLASSES_ROOT, ToUtf16(key).c_str(),
                                      ToUtf16(name).c_str(), RRF_RT_REG_SZ, nullptr, text, &size);
  return status == ERROR_SUCCESS ? std::optional(ToUtf8(text)) : std::nullopt;
}

LateResult CallByName(IDispatch* object, std::string_view member, std::vector<VARIANT> arguments,
                      const std::vector<std::string_view>& names) {
  std::vector<WideString> texts = {ToUtf16(member)};
  // The names are reversed to match the arguments. For Set with {5, 6} and {"Level"}, the
  // arguments become 6, 5 and the first name id belongs to the 6.
  std::transform(names.rbegin(), names.rend(), std::back_inserter(texts), ToUtf16);
  std::vector<LPOLESTR> pointers;
  // The pointers are taken only once the list is complete, since growing it could move the
  // strings.
  for (WideString& text : texts) pointers.push_back(text.data());
  std::vector<DISPID> ids(texts.size());

  LateResult result;
  result.Code = object->GetIDsOfNames(IID_NULL, pointers.data(), static_cast<UINT>(ids.size()),
                                      LOCALE_USER_DEFAULT, ids.data());
  if (FAILED(result.Code)) return result;

  std::ranges::reverse(arguments);
  // The first id is the member's own, so the ids of the named arguments start one further on.
  DISPPARAMS parameters = {arguments.data(), ids.data() + 1, static_cast<UINT>(arguments.size()),
                           static_cast<UINT>(names.size())};
  // Starts as zeros, so a call without an exception yields no error code and empty texts.
  EXCEPINFO exception{};
  result.Code =
      object->Invoke(ids[0], IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                     &parameters, result.Value.Put(), &exception, &result.BadArgument);
  result.Error = exception.scode;
  result.Source = TakeText(exception.bstrSource);
  result.Description = TakeText(exception.bstrDescription);
  return result;
}

VARIANT Reference(VARTYPE type, void* value) {
  VARIANT reference{};
  reference.vt = static_cast<VARTYPE>(type | VT_BYREF);
  reference.byref = value;
  return reference;
}

}  // namespace tonvert::test
