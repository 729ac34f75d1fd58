#include "platform/server/this_module.h"

#include "platform/portable/own_file.h"

namespace tonvert {

std::string ModulePath() { return OwnFile().string(); }

ComPtr<ITypeInfo> LoadTypeInfo(REFIID) { return {}; }
void RegisterTypeLibrary() {}
void UnregisterTypeLibrary() {}

}  // namespace tonvert
