// Stands in for ATL's IConnectionPointImpl: one outgoing interface of an object and the sinks
// advised on it. The point lives inside its object and shares the object's lifetime.
#pragma once

#include <ocidl.h>

#include <vector>

namespace framework {

class ConnectionPoint final : public IConnectionPoint {
public:
    ConnectionPoint(const IID& iid, IConnectionPointContainer* container)
        : iid_(iid), container_(container) {}
    virtual ~ConnectionPoint();
    ConnectionPoint(const ConnectionPoint&) = delete;
    ConnectionPoint& operator=(const ConnectionPoint&) = delete;

    const IID& Iid() const { return iid_; }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override { return container_->AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return container_->Release(); }

    STDMETHODIMP GetConnectionInterface(IID* iid) override;
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** out) override;
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
    STDMETHODIMP Unadvise(DWORD cookie) override;
    STDMETHODIMP EnumConnections(IEnumConnections** out) override;

private:
    IID iid_;
    IConnectionPointContainer* container_;
    std::vector<CONNECTDATA> connections_;
    DWORD nextCookie_ = 1;
};

} // namespace framework
