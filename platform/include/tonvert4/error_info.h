#pragma once

#include <tonvert4/bstr.h>
#include <tonvert4/com_ptr.h>

#include <string>

namespace tonvert {

// Takes the thread's error information, and returns its description; empty when there is none.
inline std::string TakeErrorDescription() {
  ComPtr<IErrorInfo> info;
  Bstr description;
  if (GetErrorInfo(0, info.Put()) == S_OK) info->GetDescription(description.Put());
  return description.Utf8();
}

}  // namespace tonvert
