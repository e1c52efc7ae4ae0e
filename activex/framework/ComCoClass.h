// Stands in for ATL's CComCoClass: the class identifier of an object and its creation,
// standalone or aggregated, as the class factory calls it.
#pragma once

#include "framework/ComCreator.h"

namespace framework {

template <class T, const CLSID* Clsid> class ComCoClass {
public:
    static const CLSID& ClassId() { return *Clsid; }
    static HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) {
        return framework::CreateInstance<T>(outer, iid, out);
    }

protected:
    ComCoClass() = default;
    ~ComCoClass() = default;
};

} // namespace framework
