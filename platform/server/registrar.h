#pragma once

#include "platform/server/module_description.h"

namespace tonvert {

// Write and remove the module's entries under HKEY_CLASSES_ROOT, and its type library. Both can be
// repeated, and throw ComError.
void RegisterModule(const ModuleDescription& module);
void UnregisterModule(const ModuleDescription& module);

}  // namespace tonvert
