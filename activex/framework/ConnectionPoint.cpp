/*
 * Keeps one connection point's sinks as CONNECTDATA entries, each holding the sink's interface for
 * the point's IID together with a cookie. Advise queries the sink and appends it under the next
 * cookie. Unadvise finds the cookie, removes the entry and releases that interface, and the
 * destructor releases whatever entries remain. EnumConnections hands out a snapshot, so later
 * advises do not change an enumerator already made.
 */
#include "framework/ConnectionPoint.h"

#include "framework/ComEnumerator.h"
#include "framework/InterfaceTable.h"

#include <olectl.h>

#include <algorithm>

namespace framework {

ConnectionPoint::~ConnectionPoint() {
    for (const CONNECTDATA& connection : connections_) {
        connection.pUnk->Release();
    }
}

STDMETHODIMP ConnectionPoint::QueryInterface(REFIID iid, void** out) {
    const InterfaceEntry entries[] = {
        {&IID_IConnectionPoint, static_cast<IConnectionPoint*>(this)},
    };
    return QueryInterfaceTable(entries, iid, out);
}

STDMETHODIMP ConnectionPoint::GetConnectionInterface(IID* iid) {
    if (iid == nullptr) {
        return E_POINTER;
    }
    *iid = iid_;
    return S_OK;
}

STDMETHODIMP ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    container_->AddRef();
    *out = container_;
    return S_OK;
}

STDMETHODIMP ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
    if (sink == nullptr || cookie == nullptr) {
        return E_POINTER;
    }
    *cookie = 0;
    IUnknown* connected = nullptr;
    // The stored pointer is the one QueryInterface returned for the outgoing interface, with the
    // reference it took, not the sink as passed in.
    if (FAILED(sink->QueryInterface(iid_, reinterpret_cast<void**>(&connected)))) {
        return CONNECT_E_CANNOTCONNECT;
    }
    connections_.push_back({connected, nextCookie_});
    *cookie = nextCookie_++;
    return S_OK;
}

STDMETHODIMP ConnectionPoint::Unadvise(DWORD cookie) {
    auto found = std::find_if(connections_.begin(), connections_.end(),
                              [cookie](const CONNECTDATA& c) { return c.dwCookie == cookie; });
    if (found == connections_.end()) {
        return CONNECT_E_NOCONNECTION;
    }
    IUnknown* sink = found->pUnk;
    connections_.erase(found);
    sink->Release();
    return S_OK;
}

STDMETHODIMP ConnectionPoint::EnumConnections(IEnumConnections** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = ConnectionEnumerator::Create(connections_, this);
    return *out == nullptr ? E_OUTOFMEMORY : S_OK;
}

} // namespace framework
