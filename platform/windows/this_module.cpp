/*
 * Finds the module's own file, and the type library in its resources, from the address of a
 * function linked into it. That handle gives the path and the resource check, and the path is what
 * the library is loaded from and registered under.
 */
#include "platform/server/this_module.h"

#include <tonvert4/bstr.h>
#include <tonvert4/text.h>

#include "platform/server/errors.h"

namespace tonvert {
namespace {

constexpr DWORD LongestPath = 32768;

HMODULE OwnHandle() {
  HMODULE module = nullptr;
  // An address in this code gives the handle of the DLL, not of the host program. The reference
  // count stays as it was, so nothing has to be freed.
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&OwnHandle), &module);
  return module;
}

WideString OwnFile() {
  WideString path(LongestPath, 0);
  // The call returns the length without the null; a failure gives 0 and so an empty path.
  path.resize(GetModuleFileNameW(OwnHandle(), path.data(), LongestPath));
  return path;
}

// Null for a module that has none.
ComPtr<ITypeLib> OwnTypeLibrary() {
  ComPtr<ITypeLib> library;
  // A missing resource is no error, but one that does not load is.
  if (FindResourceW(OwnHandle(), MAKEINTRESOURCEW(1), L"TYPELIB")) {
    ThrowIfFailed(LoadTypeLibEx(OwnFile().c_str(), REGKIND_NONE, library.Put()));
  }
  return library;
}

TLIBATTR AttributesOf(ITypeLib& library) {
  TLIBATTR* lent = nullptr;
  ThrowIfFailed(library.GetLibAttr(&lent));
  // Copied, because the library takes its structure back in the next step.
  const TLIBATTR attributes = *lent;
  library.ReleaseTLibAttr(lent);
  return attributes;
}

}  // namespace

std::string ModulePath() { return ToUtf8(OwnFile()); }

ComPtr<ITypeInfo> LoadTypeInfo(REFIID iid) {
  ComPtr<ITypeInfo> info;
  if (const ComPtr<ITypeLib> library = OwnTypeLibrary()) {
    library->GetTypeInfoOfGuid(iid, info.Put());
  }
  return info;
}

void RegisterTypeLibrary() {
  if (const ComPtr<ITypeLib> library = OwnTypeLibrary()) {
    ThrowIfFailed(RegisterTypeLib(library.Get(), OwnFile().data(), nullptr));
  }
}

void UnregisterTypeLibrary() {
  const ComPtr<ITypeLib> library = OwnTypeLibrary();
  if (!library) return;
  const TLIBATTR id = AttributesOf(*library);
  // Removing a library that is not registered would count as a failure.
  Bstr path;
  if (FAILED(
          QueryPathOfRegTypeLib(id.guid, id.wMajorVerNum, id.wMinorVerNum, id.lcid, path.Put()))) {
    return;
  }
  ThrowIfFailed(UnRegisterTypeLib(id.guid, id.wMajorVerNum, id.wMinorVerNum, id.lcid, id.syskind));
}

}  // namespace tonvert
