// The values of the property-map stream: raw 32-bit words, and typed values written as their
// VARTYPE followed by the value; a string as its byte count with the terminating NUL, then
// those bytes.
#pragma once

#include <oaidl.h>
#include <objidl.h>

#include <cstdint>

namespace framework {

// The largest string count a load accepts, in bytes.
inline constexpr std::uint32_t kLargestStreamString = 0x100000;

HRESULT WriteBytes(IStream* stream, const void* data, ULONG size);
// A short read is a failure too: the stream's own error, or E_FAIL where it reported success.
HRESULT ReadBytes(IStream* stream, void* data, ULONG size);

// value holds the type written (VT_I4, VT_UI4 or VT_BSTR).
HRESULT WriteTypedValue(IStream* stream, const VARIANT& value);
// Reads a value that must be of type `type`: E_FAIL for another type, for a string count of 1
// or for a type this stream does not carry; E_ACCESSDENIED for a count above the largest.
HRESULT ReadTypedValue(IStream* stream, VARTYPE type, VARIANT* value);

} // namespace framework
