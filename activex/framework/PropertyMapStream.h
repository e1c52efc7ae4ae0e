// Stands in for ATL's property-map persistence to a stream (format version 0x0900): the
// version, the extent's raw words, then every property as a typed value, in map order.
#pragma once

#include "framework/PropertyMap.h"

#include <oaidl.h>
#include <objidl.h>

namespace framework {

inline constexpr DWORD kPropertyStreamVersion = 0x0900;

// Reads each property through the object's IDispatch; a failing get gives E_FAIL, a failing
// write its error.
HRESULT SavePropertyMap(IStream* stream, IDispatch* object, const PropertyMap& map,
                        const SIZEL& extent);

// Sets each property through the object's IDispatch as it is read, so a failure leaves the
// properties before it changed: E_FAIL for a newer version, a wrong type or a refused put;
// the read errors of ReadTypedValue.
HRESULT LoadPropertyMap(IStream* stream, IDispatch* object, const PropertyMap& map, SIZEL& extent);

} // namespace framework
