/*
 * Turns the module's description into registry keys, and writes or removes them under
 * HKEY_CLASSES_ROOT. Registration and removal both work from the list that KeysOf builds, so they
 * agree on which keys the module owns. A registry call that fails throws ComError and ends the
 * loop, with the keys handled before it left as they are.
 */
#include "platform/server/registrar.h"

#include <tonvert4/text.h>

#include <string>
#include <vector>

#include "platform/server/errors.h"
#include "platform/server/this_module.h"

namespace tonvert {
namespace {

struct Value {
  // Relative to the owning key; empty for that key itself.
  std::string Subkey;
  std::string Name;  // empty for the default value
  std::string Text;
};

// A key that belongs to the module, with all that is under it.
struct OwnedKey {
  std::string Path;
  std::vector<Value> Values;
};

// Adds three trees: the versioned ProgID, the plain one, whose CurVer names the versioned one, and
// the CLSID, which leads back to both.
void AddClassKeys(const ModuleDescription& module, const ComClass& entry,
                  std::vector<OwnedKey>& keys) {
  const std::string id = GuidText(entry.Id);
  const std::string description(entry.Description);
  const std::string progId(entry.ProgId);
  const std::string versioned = progId + ".1";

  keys.push_back({versioned, {{"", "", description}, {"CLSID", "", id}}});
  keys.push_back({progId, {{"", "", description}, {"CLSID", "", id}, {"CurVer", "", versioned}}});
  keys.push_back({"CLSID\\" + id,
                  {{"", "", description},
                   {"", "AppID", GuidText(module.AppId)},
                   {"ProgID", "", versioned},
                   {"VersionIndependentProgID", "", progId},
                   {"Programmable", "", ""},
                   {"InprocServer32", "", ModulePath()},
                   {"InprocServer32", "ThreadingModel", "Apartment"}}});
  // This relies on the CLSID key being the last one pushed.
  if (module.TypeLibraryId) {
    keys.back().Values.push_back({"TypeLib", "", GuidText(*module.TypeLibraryId)});
  }
}

std::vector<OwnedKey> KeysOf(const ModuleDescription& module) {
  const std::string name(module.Name);
  const std::string appId = GuidText(module.AppId);
  std::vector<OwnedKey> keys = {{"AppID\\" + appId, {{"", "", name}}},
                                {"AppID\\" + name + ".DLL", {{"", "AppID", appId}}}};
  for (const ComClass& entry : module.Classes) AddClassKeys(module, entry, keys);
  return keys;
}

void Write(const OwnedKey& key, const Value& value) {
  const WideString path = ToUtf16(value.Subkey.empty() ? key.Path : key.Path + "\\" + value.Subkey);
  const WideString text = ToUtf16(value.Text);
  // In bytes, with the terminating null: two characters of two bytes give (2 + 1) * 2 = 6.
  const auto size = static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR));
  const LSTATUS status = RegSetKeyValueW(HKEY_CLASSES_ROOT, path.c_str(),
                                         ToUtf16(value.Name).c_str(), REG_SZ, text.c_str(), size);
  ThrowIfFailed(HRESULT_FROM_WIN32(status));
}

void Remove(const OwnedKey& key) {
  const LSTATUS status = RegDeleteTreeW(HKEY_CLASSES_ROOT, ToUtf16(key.Path).c_str());
  // A missing key counts as removed. A first registration needs this, since it removes before it
  // writes.
  if (status != ERROR_FILE_NOT_FOUND) ThrowIfFailed(HRESULT_FROM_WIN32(status));
}

}  // namespace

void RegisterModule(const ModuleDescription& module) {
  for (const OwnedKey& key : KeysOf(module)) {
    // Clears values of an earlier registration that the list no longer has.
    Remove(key);
    for (const Value& value : key.Values) Write(key, value);
  }
  RegisterTypeLibrary();
}

void UnregisterModule(const ModuleDescription& module) {
  for (const OwnedKey& key : KeysOf(module)) Remove(key);
  UnregisterTypeLibrary();
}

}  // namespace tonvert
