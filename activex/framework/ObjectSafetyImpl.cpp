/*
 * Answers a container's safety queries only for interfaces the object itself gives out, reporting
 * the supported set fixed at construction and updating the enabled set.
 */
#include "framework/ObjectSafetyImpl.h"

namespace framework {

bool ObjectSafetyImpl::Answers(REFIID iid) {
    IUnknown* answer = nullptr;
    // This QueryInterface is the most-derived object's, so the check follows that object's own
    // interface table.
    if (FAILED(QueryInterface(iid, reinterpret_cast<void**>(&answer)))) {
        return false;
    }
    answer->Release();
    return true;
}

STDMETHODIMP ObjectSafetyImpl::GetInterfaceSafetyOptions(REFIID iid, DWORD* supported,
                                                         DWORD* enabled) {
    if (supported == nullptr || enabled == nullptr) {
        return E_POINTER;
    }
    if (!Answers(iid)) {
        *supported = 0;
        *enabled = 0;
        return E_NOINTERFACE;
    }
    *supported = supported_;
    *enabled = enabled_;
    return S_OK;
}

STDMETHODIMP ObjectSafetyImpl::SetInterfaceSafetyOptions(REFIID iid, DWORD mask, DWORD enabled) {
    if (!Answers(iid)) {
        return E_NOINTERFACE;
    }
    if ((mask & ~supported_) != 0) {
        // Any requested bit outside the supported set refuses the whole request and leaves the
        // enabled options unchanged.
        return E_FAIL;
    }
    // Bits outside the mask keep their value: with enabled_ 0b01, mask 0b10 and enabled 0b11 the
    // result is 0b11.
    enabled_ = (enabled_ & ~mask) | (enabled & mask);
    return S_OK;
}

} // namespace framework
