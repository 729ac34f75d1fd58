// Class IDs as text, and by their names.
#include <tonvert4/com.h>
#include <tonvert4/text.h>

#include <algorithm>
#include <cstdio>

#include "platform/portable/registry_file.h"
#include "platform/server/errors.h"

using namespace tonvert;

namespace {

constexpr int GuidTextSize = sizeof "{00000000-0000-0000-0000-000000000000}";

bool ParseGuid(const std::string& text, GUID& guid) {
  uint8_t* tail = guid.Data4;
  std::sscanf(text.c_str(), "{%8x-%4hx-%4hx-%2hhx%2hhx-%2hhx%2hhx%2hhx%2hhx%2hhx%2hhx}",
              &guid.Data1, &guid.Data2, &guid.Data3, &tail[0], &tail[1], &tail[2], &tail[3],
              &tail[4], &tail[5], &tail[6], &tail[7]);
  return EqualsIgnoringCase(GuidText(guid), text);
}

}  // namespace

int StringFromGUID2(REFGUID guid, LPOLESTR text, int capacity) {
  if (!text || capacity < GuidTextSize) return 0;
  const uint8_t* tail = guid.Data4;
  char ascii[GuidTextSize];
  std::snprintf(ascii, sizeof ascii, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                guid.Data1, guid.Data2, guid.Data3, tail[0], tail[1], tail[2], tail[3], tail[4],
                tail[5], tail[6], tail[7]);
  std::ranges::copy(ascii, text);
  return GuidTextSize;
}

HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid) {
  if (!progId || !clsid) return E_INVALIDARG;
  *clsid = GUID_NULL;
  return Guarded([&] {
    const std::optional<std::string> text = ReadRegistryValue(ToUtf8(progId) + "\\CLSID");
    GUID found{};
    return text && ParseGuid(*text, found) ? ReturnValue(found, clsid) : CO_E_CLASSSTRING;
  });
}
