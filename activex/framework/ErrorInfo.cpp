/*
 * Builds a COM error object with a description, an interface GUID and, when the registry has one,
 * the class's ProgID as source, and sets it as the thread's error info.
 */
#include "framework/ErrorInfo.h"

#include <objbase.h>
#include <oleauto.h>

namespace framework {

HRESULT SetErrorInfoFor(const CLSID& clsid, const IID& iid, const wchar_t* description) {
    ICreateErrorInfo* create = nullptr;
    HRESULT hr = CreateErrorInfo(&create);
    if (FAILED(hr)) {
        return hr;
    }
    create->SetDescription(const_cast<LPOLESTR>(description));
    create->SetGUID(iid);
    LPOLESTR progId = nullptr;
    if (SUCCEEDED(ProgIDFromCLSID(clsid, &progId))) {
        create->SetSource(progId);
        // ProgIDFromCLSID allocates the string with the task allocator, so it is freed once
        // SetSource has used it.
        CoTaskMemFree(progId);
    }
    create->SetHelpFile(nullptr);
    create->SetHelpContext(0);
    IErrorInfo* info = nullptr;
    hr = create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info));
    if (SUCCEEDED(hr)) {
        hr = SetErrorInfo(0, info);
        // SetErrorInfo keeps its own reference, so this local reference is dropped.
        info->Release();
    }
    create->Release();
    return hr;
}

} // namespace framework
