// Hesperline.dll loaded the way COM loads an in-process server, its entry points looked up by
// name, and small owners for the interface pointers and strings the tests receive.
#pragma once

#include "DediRorora4RO.h"

#include <windows.h>

#include <string>

namespace hesperline_test {

// Owns one reference.
template <class Interface> struct Ref {
    Interface* p = nullptr;
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    ~Ref() { reset(); }
    void reset() {
        if (p) {
            p->Release();
            p = nullptr;
        }
    }
    Interface* operator->() const { return p; }
    void** out() { return reinterpret_cast<void**>(&p); }
};

// Owns one string.
struct Bstr {
    BSTR b = nullptr;
    Bstr() = default;
    explicit Bstr(const std::wstring& text)
        : b(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    ~Bstr() { SysFreeString(b); }
    std::wstring text() const { return std::wstring(b, SysStringLen(b)); }
};

struct Server {
    using GetClassObjectCall = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
    using CanUnloadNowCall = HRESULT(STDAPICALLTYPE*)();

    HMODULE module = LoadLibraryW(L"Hesperline.dll");
    GetClassObjectCall getClassObject = Lookup<GetClassObjectCall>("DllGetClassObject");
    CanUnloadNowCall canUnloadNow = Lookup<CanUnloadNowCall>("DllCanUnloadNow");

    Server() = default;
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;
    ~Server() {
        if (module) {
            FreeLibrary(module);
        }
    }

    template <class Call> Call Lookup(const char* name) const {
        return reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    }

    HRESULT Factory(Ref<IClassFactory>& factory) const {
        return getClassObject(CLSID_Glyphwell4CR, IID_IClassFactory, factory.out());
    }

    // A new user-function object straight from the class factory; null on failure.
    HRESULT NewObject(Ref<IGlyphwell4CR>& object) const {
        Ref<IClassFactory> factory;
        const HRESULT got = Factory(factory);
        if (FAILED(got)) {
            return got;
        }
        return factory->CreateInstance(nullptr, IID_IGlyphwell4CR, object.out());
    }
};

// The chunks 0 .. chunks - 1 of the calling thread's string, joined; a chunk that fails ends
// the text with "<failed>".
inline std::wstring JoinedChunks(IGlyphwell4CR* object, long chunks) {
    std::wstring text;
    for (long i = 0; i < chunks; ++i) {
        Bstr chunk;
        if (object->DataMatrixEncodeGet(i, &chunk.b) != S_OK) {
            return text + L"<failed>";
        }
        text += chunk.text();
    }
    return text;
}

} // namespace hesperline_test
