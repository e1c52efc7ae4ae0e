// Stands in for ATL's property map: what persists, in which order, as which type, and which
// property page shows it.
#pragma once

#include <oaidl.h>

#include <vector>

namespace framework {

enum class PropertyKind {
    ExtentWidth,  // the extent's width, 4 raw bytes
    ExtentHeight, // the extent's height, 4 raw bytes
    Dispatch,     // a property reached through the object's IDispatch
};

struct PropertyMapEntry {
    const wchar_t* name;
    PropertyKind kind;
    DISPID dispid;     // Dispatch entries only
    VARTYPE type;      // Dispatch entries only: VT_I4, VT_UI4 or VT_BSTR
    const CLSID* page; // null: shown on no page
};

struct PropertyMap {
    std::vector<PropertyMapEntry> entries;
};

} // namespace framework
