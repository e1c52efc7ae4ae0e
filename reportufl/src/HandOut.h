// How the library hands out a new COM object: through the object's own QueryInterface.
#pragma once

#include <windows.h>

namespace hesperline {

// A null object (no memory) gives E_OUTOFMEMORY; an object that does not offer riid is
// released again, which destroys it.
template <class Object> HRESULT HandOutNew(Object* object, REFIID riid, void** out) {
    if (!object) {
        return E_OUTOFMEMORY;
    }
    object->AddRef();
    const HRESULT result = object->QueryInterface(riid, out);
    object->Release();
    return result;
}

} // namespace hesperline
