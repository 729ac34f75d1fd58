// What the module that this code is linked into knows of its own file. Only Windows has type
// libraries, and there a module may have one as its first resource.
#pragma once

#include <tonvert4/com_ptr.h>

#include <string>

namespace tonvert {

// The full path, in UTF-8.
std::string ModulePath();

// Null where no type library describes the interface.
ComPtr<ITypeInfo> LoadTypeInfo(REFIID iid);

// Both do nothing where there is no type library, and throw ComError.
void RegisterTypeLibrary();
void UnregisterTypeLibrary();

}  // namespace tonvert
