// The class factory of the user-function object; a new one for every DllGetClassObject call.
#pragma once

#include <windows.h>

#include <unknwn.h>

namespace hesperline {

class ClassFactory final : public IClassFactory {
public:
    // A new factory handed out through QueryInterface(riid).
    static HRESULT Create(REFIID riid, void** out);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** out) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

private:
    ClassFactory();
    ~ClassFactory();
    ClassFactory(const ClassFactory&) = delete;
    ClassFactory& operator=(const ClassFactory&) = delete;

    LONG refCount_ = 0;
};

} // namespace hesperline
