#pragma once

#include <tonvert4/com.h>

#include <span>
#include <string_view>

namespace tonvert {

struct ComClass {
  CLSID Id;
  std::string_view ProgId;  // without its version, which is 1
  std::string_view Description;
  HRESULT (*Create)(IUnknown* outer, REFIID iid, void** object);  // ComObject::Create
};

struct ModuleDescription {
  std::string_view Name;
  GUID AppId;
  const GUID* TypeLibraryId;  // null for none
  std::span<const ComClass> Classes;
};

// Each module defines this, and its four exports work from it.
extern const ModuleDescription ThisModule;

}  // namespace tonvert
