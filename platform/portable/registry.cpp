#include <tonvert4/com.h>
#include <tonvert4/text.h>

#include <utility>

#include "platform/portable/registry_file.h"
#include "platform/server/errors.h"

using namespace tonvert;

namespace {

std::string NameOf(LPCWSTR name) { return name ? ToUtf8(name) : ""; }

// Checks the key, and runs `body`, which fails by exception only when memory runs out.
template <class Body>
LSTATUS WithKey(HKEY root, LPCWSTR key, Body body) {
  if (root != HKEY_CLASSES_ROOT || !key || !*key) return ERROR_INVALID_PARAMETER;
  LSTATUS status = ERROR_OUTOFMEMORY;
  Guarded([&] { status = body(ToUtf8(key)); });
  return status;
}

}  // namespace

LSTATUS RegSetKeyValueW(HKEY root, LPCWSTR key, LPCWSTR name, DWORD type, const void* text,
                        DWORD size) {
  if (type != REG_SZ || !text) return ERROR_INVALID_PARAMETER;
  return WithKey(root, key, [&](const std::string& path) {
    const WideView wide(static_cast<LPCWSTR>(text), size / sizeof(WCHAR));
    const RegistryValue added = {path, NameOf(name), ToUtf8(wide.substr(0, wide.find(u'\0')))};
    const bool stored = ChangeRegistry([&](RegistryValues& values) {
      std::erase_if(values, [&](const RegistryValue& old) { return old.Is(path, added.Name); });
      values.push_back(added);
    });
    return stored ? ERROR_SUCCESS : ERROR_REGISTRY_IO_FAILED;
  });
}

LSTATUS RegGetValueW(HKEY root, LPCWSTR key, LPCWSTR name, DWORD, DWORD* type, void* text,
                     DWORD* size) {
  if (!size) return ERROR_INVALID_PARAMETER;
  return WithKey(root, key, [&](const std::string& path) {
    const std::optional<std::string> found = ReadRegistryValue(path, NameOf(name));
    if (!found) return ERROR_FILE_NOT_FOUND;
    if (type) *type = REG_SZ;

    const WideString wide = ToUtf16(*found);
    const DWORD room = std::exchange(*size, static_cast<DWORD>((wide.size() + 1) * sizeof(WCHAR)));
    if (text && room < *size) return ERROR_MORE_DATA;
    if (text) std::memcpy(text, wide.c_str(), *size);
    return ERROR_SUCCESS;
  });
}

LSTATUS RegDeleteTreeW(HKEY root, LPCWSTR key) {
  return WithKey(root, key, [](const std::string& path) {
    size_t removed = 0;
    const bool stored = ChangeRegistry([&](RegistryValues& values) {
      removed = std::erase_if(values, [&](const RegistryValue& old) { return old.IsUnder(path); });
    });
    if (!stored) return ERROR_REGISTRY_IO_FAILED;
    return removed > 0 ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
}
