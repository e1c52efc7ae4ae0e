/*
 * Runs the library's exports for its single class: handing out the class object, answering whether
 * it can unload, and registering or unregistering. The constructor records the module as the
 * current one, and the exports reach it through Current. Registration runs the AppID script, then
 * the class's script, then the type library, stopping at the first failure. In per-user mode each
 * step runs under a classes-root override.
 */
#include "framework/DllModule.h"

#include "framework/ModuleLock.h"
#include "framework/PerUserRegistry.h"
#include "framework/TypeLibraryRegistration.h"

#include <objbase.h>

#include <optional>

namespace framework {

namespace {

// Set by the constructor; Current has no check, so a module must be constructed before any export
// uses it.
DllModule* current = nullptr;

// Chooses the first failure of a sequence of steps.
HRESULT FirstFailure(HRESULT first, HRESULT next) {
    // For example, FirstFailure(E_FAIL, S_OK) gives E_FAIL, and FirstFailure(S_OK, E_ACCESSDENIED)
    // gives E_ACCESSDENIED.
    return FAILED(first) ? first : next;
}

} // namespace

std::wstring GuidText(const GUID& guid) {
    wchar_t text[40] = {};
    // The braced form takes 38 characters plus the terminator, so 40 is enough.
    StringFromGUID2(guid, text, 40);
    return text;
}

DllModule::DllModule(const GUID& libid, const GUID& appid, UINT appIdScript, ClassEntry entry)
    : libid_(libid), appid_(appid), appIdScript_(appIdScript), entry_(entry),
      factory_(entry.creator) {
    current = this;
}

DllModule& DllModule::Current() {
    return *current;
}

std::wstring DllModule::ModulePath() const {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(instance_, path.data(), static_cast<DWORD>(path.size()));
        // A return value equal to the buffer size means the path was cut off, so the buffer
        // doubles (260, then 520, and so on) until the path fits.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

HRESULT DllModule::CanUnloadNow() const {
    // Every live object, class object and server lock holds the count, so unloading is allowed
    // only at zero.
    return ModuleLock::Count() == 0 ? S_OK : S_FALSE;
}

HRESULT DllModule::GetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    // Only the one registered class is served.
    if (!IsEqualCLSID(clsid, *entry_.clsid)) {
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    return factory_.QueryInterface(iid, out);
}

HRESULT DllModule::UpdateRegistryFromResource(UINT resourceId, bool reg,
                                              std::vector<Replacement> extra) {
    const std::wstring path = ModulePath();
    // The list is taken by value, so these two replacements are added to the caller's copy each
    // time.
    extra.push_back({L"APPID", GuidText(appid_)});
    extra.push_back({L"MODULE", path});
    return RunRegistryScript(path, resourceId, reg, extra);
}

HRESULT DllModule::Register() {
    HRESULT hr = UpdateRegistryFromResource(appIdScript_, true);
    // Each step runs only after the previous one succeeds.
    if (SUCCEEDED(hr)) {
        hr = entry_.updateRegistry(true);
    }
    if (SUCCEEDED(hr)) {
        hr = RegisterTypeLibraryResource(ModulePath(), perUser_);
    }
    return hr;
}

// Every step runs, so that a partial registration is removed as far as it goes.
HRESULT DllModule::Unregister() {
    HRESULT hr = entry_.updateRegistry(false);
    hr = FirstFailure(hr, UpdateRegistryFromResource(appIdScript_, false));
    return FirstFailure(hr, UnregisterTypeLibraryResource(ModulePath(), perUser_));
}

HRESULT DllModule::UnderRegistrationRoot(HRESULT (DllModule::*step)()) {
    std::optional<ClassesRootOverride> userClasses;
    if (perUser_) {
        // The override lives in the optional so that it covers the step and ends when this
        // function returns.
        userClasses.emplace();
        if (userClasses->Status() != S_OK) {
            return userClasses->Status();
        }
    }
    return (this->*step)();
}

HRESULT DllModule::RegisterServer() {
    return UnderRegistrationRoot(&DllModule::Register);
}

HRESULT DllModule::UnregisterServer() {
    return UnderRegistrationRoot(&DllModule::Unregister);
}

HRESULT DllModule::Install(BOOL install, LPCWSTR commandLine) {
    // The word is compared case-insensitively, and per-user mode stays on for the module after
    // this call.
    if (commandLine != nullptr && _wcsicmp(commandLine, L"user") == 0) {
        perUser_ = true;
    }
    if (!install) {
        return UnregisterServer();
    }
    const HRESULT hr = RegisterServer();
    if (FAILED(hr)) {
        // A failed registration is undone, but the caller gets the registration error, not the
        // result of the cleanup.
        UnregisterServer();
    }
    return hr;
}

} // namespace framework
