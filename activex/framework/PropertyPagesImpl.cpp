/*
 * Collects the distinct property-page CLSIDs named in the map, in first-seen order. It returns
 * them in a CoTaskMemAlloc array, which the caller frees with CoTaskMemFree.
 */
#include "framework/PropertyPagesImpl.h"

#include <objbase.h>

#include <algorithm>
#include <vector>

namespace framework {

STDMETHODIMP SpecifyPropertyPagesImpl::GetPages(CAUUID* pages) {
    if (pages == nullptr) {
        return E_POINTER;
    }
    std::vector<CLSID> distinct;
    for (const PropertyMapEntry& entry : map_.entries) {
        if (entry.page == nullptr) {
            continue;
        }
        const CLSID& page = *entry.page;
        // A linear search over the pages already found, so a page named by several entries is
        // listed once, at its first position.
        if (std::none_of(distinct.begin(), distinct.end(),
                         [&](const CLSID& c) { return IsEqualCLSID(c, page); })) {
            distinct.push_back(page);
        }
    }
    // The count is zeroed first, so a failed allocation leaves cElems at 0.
    pages->cElems = 0;
    pages->pElems = static_cast<GUID*>(CoTaskMemAlloc(sizeof(GUID) * distinct.size()));
    // With no pages the requested size is zero, and a null result is then not treated as an error.
    if (pages->pElems == nullptr && !distinct.empty()) {
        return E_OUTOFMEMORY;
    }
    std::copy(distinct.begin(), distinct.end(), pages->pElems);
    pages->cElems = static_cast<ULONG>(distinct.size());
    return S_OK;
}

} // namespace framework
