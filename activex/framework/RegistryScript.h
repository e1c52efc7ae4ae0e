// Stands in for ATL's UpdateRegistryFromResource: runs a registry script held in the library's
// resources (type "REGISTRY") through the platform's registrar, after the replacements.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace framework {

struct Replacement {
    std::wstring key; // without the percent signs
    std::wstring value;
};

// Writes the script's keys (reg true) or removes them (reg false).
HRESULT RunRegistryScript(const std::wstring& modulePath, UINT resourceId, bool reg,
                          const std::vector<Replacement>& replacements);

} // namespace framework
