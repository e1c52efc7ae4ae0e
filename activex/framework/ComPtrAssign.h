// Stands in for ATL's AtlComPtrAssign: a held interface pointer replaced by another, the new one
// referenced before the old one is released, so that assigning a pointer to itself is safe.
#pragma once

namespace framework {

template <class I> void ComPtrAssign(I*& field, I* value) {
    if (value != nullptr) {
        value->AddRef();
    }
    if (field != nullptr) {
        field->Release();
    }
    field = value;
}

} // namespace framework
