// Stands in for ATL's AtlSetErrorInfo: the thread's COM error info for a failed call.
#pragma once

#include <oaidl.h>

namespace framework {

// The source is the ProgID registered for clsid, left unset while none is registered; there
// is no help file and the help context is 0.
HRESULT SetErrorInfoFor(const CLSID& clsid, const IID& iid, const wchar_t* description);

} // namespace framework
