/*
 * Builds COM error information for the calling thread and returns the failure code, so that a
 * method can report and return in one expression.
 */
#include "platform/server/errors.h"

#include <tonvert4/com_ptr.h>
#include <tonvert4/text.h>

namespace tonvert {

HRESULT ReportError(HRESULT code, std::string_view description, REFIID iid,
                    std::string_view source) noexcept {
  SetErrorInfo(0, nullptr);
  // The guard's result is dropped: the caller gets `code` even if describing it fails.
  Guarded([&] {
    ComPtr<ICreateErrorInfo> info;
    ThrowIfFailed(CreateErrorInfo(info.Put()));
    ThrowIfFailed(info->SetGUID(iid));
    ThrowIfFailed(info->SetSource(ToUtf16(source).data()));
    ThrowIfFailed(info->SetDescription(ToUtf16(description).data()));
    SetErrorInfo(0, info.As<IErrorInfo>().Get());
  });
  return code;
}

}  // namespace tonvert
