// Stands in for ATL's CComTypeInfoHolder: the type information of one interface or class,
// loaded from the registered type library on first use and kept by the object.
#pragma once

#include <oaidl.h>

namespace framework {

class TypeInfoHolder {
public:
    TypeInfoHolder(const GUID& libid, WORD major, WORD minor, const GUID& guid)
        : libid_(libid), major_(major), minor_(minor), guid_(guid) {}
    ~TypeInfoHolder();
    TypeInfoHolder(const TypeInfoHolder&) = delete;
    TypeInfoHolder& operator=(const TypeInfoHolder&) = delete;

    // The type information with one more reference, or the type-library loader's error.
    HRESULT Get(ITypeInfo** out);

    HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids);
    HRESULT Invoke(IDispatch* self, DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, UINT* argumentError);

private:
    HRESULT Load();

    GUID libid_;
    WORD major_;
    WORD minor_;
    GUID guid_;
    ITypeInfo* info_ = nullptr;
};

} // namespace framework
