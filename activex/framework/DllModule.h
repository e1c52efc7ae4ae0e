// Stands in for ATL's CAtlDllModuleT with a one-class object map: the library's instance, its
// type library and AppID, its class object and what the five library exports do.
#pragma once

#include "framework/ClassFactory.h"
#include "framework/RegistryScript.h"

#include <windows.h>

#include <string>
#include <vector>

namespace framework {

class DllModule {
public:
    struct ClassEntry {
        const CLSID* clsid;
        ClassFactory::Creator creator;
        // Runs the class's own registry script; the module adds its replacements.
        HRESULT (*updateRegistry)(bool reg);
    };

    DllModule(const GUID& libid, const GUID& appid, UINT appIdScript, ClassEntry entry);
    DllModule(const DllModule&) = delete;
    DllModule& operator=(const DllModule&) = delete;

    // The one module of the library.
    static DllModule& Current();

    void SetInstance(HINSTANCE instance) { instance_ = instance; }
    HINSTANCE Instance() const { return instance_; }
    std::wstring ModulePath() const;
    const GUID& Libid() const { return libid_; }

    HRESULT CanUnloadNow() const;
    HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** out);
    HRESULT RegisterServer();
    HRESULT UnregisterServer();
    HRESULT Install(BOOL install, LPCWSTR commandLine);

    // Runs a script of the library's resources with %APPID% and %MODULE% and the extra ones.
    HRESULT UpdateRegistryFromResource(UINT resourceId, bool reg,
                                       std::vector<Replacement> extra = {});

    bool PerUser() const { return perUser_; }

private:
    HRESULT Register();
    HRESULT Unregister();
    // Runs the step with HKEY_CLASSES_ROOT standing for the user's classes in per-user mode.
    HRESULT UnderRegistrationRoot(HRESULT (DllModule::*step)());

    GUID libid_;
    GUID appid_;
    UINT appIdScript_;
    ClassEntry entry_;
    ClassFactory factory_;
    HINSTANCE instance_ = nullptr;
    bool perUser_ = false;
};

// The text form of a GUID, in braces.
std::wstring GuidText(const GUID& guid);

} // namespace framework
