// A small VBScript host over IActiveScript, for scripts that create the control by its
// ProgID. Wine's cscript cannot: its script site offers no IServiceProvider, so Wine's
// CreateObject refuses every object that takes a site (IObjectWithSite), as a control does.
// This host's site offers one. The script sees a WScript object with Echo and Quit.
//
// The run passes (exit 0) only when the script raised no error, quit with 0 and echoed
// "done failures=0" as its last line, the convention of the project's script tests.
//
//   orrinet_script_host SCRIPT.vbs
#include <windows.h>

#include <oleauto.h>
#include <servprov.h>
// The script engine's interface identifiers are in no import library.
#include <initguid.h>
// Defined here, after initguid.h.
#include <activscp.h>

#include "ClipboardTestLock.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

constexpr DISPID kEcho = 1;
constexpr DISPID kQuit = 2;

// The WScript object: Echo writes its arguments as one line, Quit keeps the exit code.
class WScriptObject final : public IDispatch {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
            *out = static_cast<IDispatch*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }

    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        for (UINT i = 0; i < count; ++i) {
            ids[i] = _wcsicmp(names[i], L"Echo") == 0   ? kEcho
                     : _wcsicmp(names[i], L"Quit") == 0 ? kQuit
                                                        : DISPID_UNKNOWN;
        }
        return count == 1 && ids[0] != DISPID_UNKNOWN ? S_OK : DISP_E_UNKNOWNNAME;
    }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                        UINT*) override {
        if (id == kEcho) {
            return Echo(params);
        }
        if (id == kQuit) {
            VARIANT code;
            VariantInit(&code);
            if (params->cArgs > 0 &&
                SUCCEEDED(VariantChangeType(&code, &params->rgvarg[0], 0, VT_I4))) {
                exitCode = code.lVal;
            }
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }

    std::wstring lastLine;
    LONG exitCode = 0;

private:
    // Arguments arrive last first.
    HRESULT Echo(DISPPARAMS* params) {
        std::wstring line;
        for (UINT i = params->cArgs; i-- > 0;) {
            VARIANT text;
            VariantInit(&text);
            if (FAILED(VariantChangeType(&text, &params->rgvarg[i], 0, VT_BSTR))) {
                return DISP_E_TYPEMISMATCH;
            }
            line += (line.empty() ? L"" : L" ") + std::wstring(text.bstrVal);
            VariantClear(&text);
        }
        lastLine = line;
        std::wcout << line << std::endl;
        return S_OK;
    }
};

// The site: hands out the WScript object, reports script errors, and offers no services.
class Site final : public IActiveScriptSite, public IServiceProvider {
public:
    explicit Site(WScriptObject& wscript) : wscript_(wscript) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IActiveScriptSite)) {
            *out = static_cast<IActiveScriptSite*>(this);
        } else if (IsEqualIID(iid, IID_IServiceProvider)) {
            *out = static_cast<IServiceProvider*>(this);
        } else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }

    STDMETHODIMP QueryService(REFGUID, REFIID, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }

    STDMETHODIMP GetLCID(LCID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetItemInfo(LPCOLESTR name, DWORD mask, IUnknown** item,
                             ITypeInfo** info) override {
        if (_wcsicmp(name, L"WScript") != 0) {
            return TYPE_E_ELEMENTNOTFOUND;
        }
        if ((mask & SCRIPTINFO_IUNKNOWN) != 0) {
            *item = &wscript_;
        }
        if ((mask & SCRIPTINFO_ITYPEINFO) != 0) {
            *info = nullptr;
        }
        return S_OK;
    }
    STDMETHODIMP GetDocVersionString(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP OnScriptTerminate(const VARIANT*, const EXCEPINFO*) override { return S_OK; }
    STDMETHODIMP OnStateChange(SCRIPTSTATE) override { return S_OK; }
    STDMETHODIMP OnScriptError(IActiveScriptError* error) override {
        EXCEPINFO exception = {};
        error->GetExceptionInfo(&exception);
        DWORD context = 0;
        ULONG line = 0;
        LONG column = 0;
        error->GetSourcePosition(&context, &line, &column);
        std::wcout << L"script error at line " << line + 1 << L": 0x" << std::hex
                   << static_cast<unsigned long>(exception.scode) << std::dec << L" "
                   << (exception.bstrDescription ? exception.bstrDescription : L"") << std::endl;
        SysFreeString(exception.bstrSource);
        SysFreeString(exception.bstrDescription);
        SysFreeString(exception.bstrHelpFile);
        failed = true;
        return S_OK;
    }
    STDMETHODIMP OnEnterScript() override { return S_OK; }
    STDMETHODIMP OnLeaveScript() override { return S_OK; }

    bool failed = false;

private:
    WScriptObject& wscript_;
};

// The script file as text, written in UTF-8.
std::wstring ReadScript(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    const std::string text = bytes.str();
    const int length = static_cast<int>(text.size());
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring code(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, code.data(), size);
    return code;
}

HRESULT RunScript(const std::wstring& code, Site& site) {
    CLSID vbscript = {};
    HRESULT hr = CLSIDFromProgID(L"VBScript", &vbscript);
    IActiveScript* engine = nullptr;
    if (SUCCEEDED(hr)) {
        hr = CoCreateInstance(vbscript, nullptr, CLSCTX_INPROC_SERVER, IID_IActiveScript,
                              reinterpret_cast<void**>(&engine));
    }
    if (FAILED(hr)) {
        return hr;
    }
    IActiveScriptParse* parse = nullptr;
    hr = engine->QueryInterface(IID_IActiveScriptParse, reinterpret_cast<void**>(&parse));
    if (SUCCEEDED(hr)) {
        hr = engine->SetScriptSite(&site);
    }
    if (SUCCEEDED(hr)) {
        hr = parse->InitNew();
    }
    if (SUCCEEDED(hr)) {
        hr = engine->AddNamedItem(L"WScript", SCRIPTITEM_ISVISIBLE);
    }
    if (SUCCEEDED(hr)) {
        hr = parse->ParseScriptText(code.c_str(), nullptr, nullptr, nullptr, 0, 0, 0, nullptr,
                                    nullptr);
    }
    if (SUCCEEDED(hr)) {
        hr = engine->SetScriptState(SCRIPTSTATE_CONNECTED);
    }
    if (parse != nullptr) {
        parse->Release();
    }
    engine->Close();
    engine->Release();
    return hr;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: orrinet_script_host SCRIPT.vbs" << std::endl;
        return 2;
    }
    const std::wstring code = ReadScript(argv[1]);
    if (code.empty()) {
        std::cerr << "cannot read " << argv[1] << std::endl;
        return 2;
    }
    const ClipboardTestLock lock; // a script may copy the symbol to the clipboard
    CoInitialize(nullptr);
    WScriptObject wscript;
    Site site(wscript);
    const HRESULT hr = RunScript(code, site);
    CoUninitialize();
    if (FAILED(hr)) {
        std::cout << "the script engine failed: 0x" << std::hex << hr << std::endl;
        return 1;
    }
    const bool passed =
        !site.failed && wscript.exitCode == 0 && wscript.lastLine == L"done failures=0";
    return passed ? 0 : 1;
}
