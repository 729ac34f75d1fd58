#include <tonvert4/bstr.h>
#include <tonvert4/com_ptr.h>

#include "platform/server/com_object.h"

using namespace tonvert;

namespace {

class ErrorInfo final : public ComObject<ErrorInfo, IErrorInfo, ICreateErrorInfo> {
 public:
  HRESULT GetGUID(GUID* iid) override { return ReturnValue(m_Iid, iid); }
  HRESULT GetSource(BSTR* source) override { return Read(m_Source, source); }
  HRESULT GetDescription(BSTR* description) override { return Read(m_Description, description); }
  HRESULT GetHelpFile(BSTR* file) override { return Read(m_HelpFile, file); }
  HRESULT GetHelpContext(DWORD* context) override { return ReturnValue(m_HelpContext, context); }

  HRESULT SetGUID(REFGUID iid) override { return StoreValue(iid, m_Iid); }
  HRESULT SetSource(LPOLESTR source) override { return Write(source, m_Source); }
  HRESULT SetDescription(LPOLESTR text) override { return Write(text, m_Description); }
  HRESULT SetHelpFile(LPOLESTR file) override { return Write(file, m_HelpFile); }
  HRESULT SetHelpContext(DWORD context) override { return StoreValue(context, m_HelpContext); }

 private:
  static HRESULT Read(const Bstr& field, BSTR* text) {
    if (!text) return E_POINTER;
    *text = SysAllocString(field.Get());
    return *text || !field.Get() ? S_OK : E_OUTOFMEMORY;
  }

  static HRESULT Write(LPCOLESTR text, Bstr& field) {
    return Guarded([&] { field = text ? Bstr(text) : Bstr(); });
  }

  GUID m_Iid{};
  Bstr m_Source;
  Bstr m_Description;
  Bstr m_HelpFile;
  DWORD m_HelpContext = 0;
};

thread_local ComPtr<IErrorInfo> ThreadError;

}  // namespace

HRESULT CreateErrorInfo(ICreateErrorInfo** info) {
  return ErrorInfo::Create(nullptr, IID_ICreateErrorInfo, reinterpret_cast<void**>(info));
}

HRESULT SetErrorInfo(ULONG, IErrorInfo* info) {
  ThreadError = ComPtr<IErrorInfo>(info);
  return S_OK;
}

HRESULT GetErrorInfo(ULONG, IErrorInfo** info) {
  if (!info) return E_INVALIDARG;
  *info = ThreadError.Detach();
  return *info ? S_OK : S_FALSE;
}
