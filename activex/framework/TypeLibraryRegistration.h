// Registers the type library held in the library's resources, for the machine or, in per-user
// mode, for the user through the per-user calls of the automation library where it has them.
#pragma once

#include <windows.h>

#include <string>

namespace framework {

HRESULT RegisterTypeLibraryResource(const std::wstring& modulePath, bool perUser);
HRESULT UnregisterTypeLibraryResource(const std::wstring& modulePath, bool perUser);

} // namespace framework
