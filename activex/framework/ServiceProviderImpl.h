// Stands in for ATL's IServiceProviderImpl with an empty service map: the object offers no
// services.
#pragma once

#include <servprov.h>

namespace framework {

class ServiceProviderImpl : public IServiceProvider {
public:
    STDMETHODIMP QueryService(REFGUID, REFIID, void** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }

protected:
    ServiceProviderImpl() = default;
    ~ServiceProviderImpl() = default;
};

} // namespace framework
