/*
 * Defines the module's single global instance, built from the type library, the AppID and the
 * control's class entry, and the control's registry update.
 */
#include "OrrinetModule.h"

#include "OrrinetObj.h"

#include <string>

namespace {

// {1C4C9A07-96E0-4E70-96F1-4DAF8B111CD4}
constexpr GUID kAppId = {
    0x1C4C9A07, 0x96E0, 0x4E70, {0x96, 0xF1, 0x4D, 0xAF, 0x8B, 0x11, 0x1C, 0xD4}};

constexpr UINT kAppIdScript = 101;
constexpr UINT kControlScript = 103;

// OLEMISC_RECOMPOSEONRESIZE, OLEMISC_CANTLINKINSIDE, OLEMISC_INSIDEOUT,
// OLEMISC_ACTIVATEWHENVISIBLE and OLEMISC_SETCLIENTSITEFIRST.
constexpr unsigned kMiscStatus = 0x20191;

} // namespace

COrrinetModule orrinetModule;

COrrinetModule::COrrinetModule()
    : framework::DllModule(
          LIBID_OrrinetLib, kAppId, kAppIdScript,
          {&CLSID_OrrinetObj, &COrrinetObj::CreateInstance, &COrrinetObj::UpdateRegistry}) {}

HRESULT COrrinetObj::UpdateRegistry(bool reg) {
    // The OLEMISC placeholder in the control's script is replaced by the misc status in decimal:
    // 0x20191 gives "131473".
    return orrinetModule.UpdateRegistryFromResource(kControlScript, reg,
                                                    {{L"OLEMISC", std::to_wstring(kMiscStatus)}});
}
