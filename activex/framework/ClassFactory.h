// Stands in for ATL's CComClassFactory held as a cached class object: one per class for the
// life of the library. Every outside reference to it keeps the module locked.
#pragma once

#include <unknwn.h>

namespace framework {

class ClassFactory final : public IClassFactory {
public:
    using Creator = HRESULT (*)(IUnknown* outer, REFIID iid, void** out);

    explicit ClassFactory(Creator creator) : creator_(creator) {}
    virtual ~ClassFactory() = default;
    ClassFactory(const ClassFactory&) = delete;
    ClassFactory& operator=(const ClassFactory&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override;
    STDMETHODIMP LockServer(BOOL lock) override;

private:
    Creator creator_;
    volatile LONG refCount_ = 0;
};

} // namespace framework
