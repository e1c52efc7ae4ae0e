/*
 * Exposes the connection points an object registers. Enumeration copies the list into an
 * enumerator that keeps this container alive. Lookup hands out, referenced, the first point whose
 * interface matches the IID.
 */
#include "framework/ConnectionPointContainerImpl.h"

#include "framework/ComEnumerator.h"

#include <olectl.h>

namespace framework {

STDMETHODIMP ConnectionPointContainerImpl::EnumConnectionPoints(IEnumConnectionPoints** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    // The list is converted to IConnectionPoint pointers, the item type the enumerator copies.
    const std::vector<IConnectionPoint*> points(points_.begin(), points_.end());
    *out = ConnectionPointEnumerator::Create(points, this);
    return *out == nullptr ? E_OUTOFMEMORY : S_OK;
}

STDMETHODIMP ConnectionPointContainerImpl::FindConnectionPoint(REFIID iid, IConnectionPoint** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    for (ConnectionPoint* point : points_) {
        if (IsEqualIID(iid, point->Iid())) {
            point->AddRef();
            *out = point;
            return S_OK;
        }
    }
    return CONNECT_E_NOCONNECTION;
}

} // namespace framework
