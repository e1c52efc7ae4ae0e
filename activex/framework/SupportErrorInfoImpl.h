// Stands in for ATL's ISupportErrorInfoImpl: error info is promised for one interface.
#pragma once

#include <oaidl.h>

namespace framework {

class SupportErrorInfoImpl : public ISupportErrorInfo {
public:
    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID iid) override {
        return IsEqualIID(iid, *iid_) ? S_OK : S_FALSE;
    }

protected:
    explicit SupportErrorInfoImpl(const IID& iid) : iid_(&iid) {}
    ~SupportErrorInfoImpl() = default;

private:
    const IID* iid_;
};

} // namespace framework
