// A caller's IStream that keeps each Write as a piece of its own, or fails every call; the
// stream functions write through it. Windows' IStream has more methods, which nothing calls.
#pragma once

#include "compat/memory_stream.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace capitest {

// Records each Write as a piece of its own; can be told to fail every call, or to throw from
// Write as a careless C++ caller's stream might.
class RecordingStream : public IStream {
public:
    std::vector<std::string> writes;
    bool failing = false;
    bool throwing = false;

    HRESULT QueryInterface(REFIID, void** out) override {
        *out = this;
        return S_OK;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT Read(void*, ULONG, ULONG* read) override {
        if (read) {
            *read = 0;
        }
        return failing ? STG_E_INVALIDFUNCTION : S_OK;
    }
    HRESULT Write(const void* buffer, ULONG count, ULONG* written) override {
        if (throwing) {
            throw std::runtime_error("stream gone");
        }
        if (failing) {
            return STG_E_MEDIUMFULL;
        }
        writes.emplace_back(static_cast<const char*>(buffer), count);
        if (written) {
            *written = count;
        }
        return S_OK;
    }
    HRESULT Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER* position) override {
        if (position) {
            position->QuadPart = 0;
        }
        return STG_E_INVALIDFUNCTION;
    }
    HRESULT SetSize(ULARGE_INTEGER) override { return STG_E_INVALIDFUNCTION; }
#if defined(_WIN32)
    HRESULT CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override {
        return STG_E_INVALIDFUNCTION;
    }
    HRESULT Commit(DWORD) override {
        return S_OK;
    }
    HRESULT Revert() override {
        return STG_E_INVALIDFUNCTION;
    }
    HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
        return STG_E_INVALIDFUNCTION;
    }
    HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
        return STG_E_INVALIDFUNCTION;
    }
    HRESULT Stat(STATSTG*, DWORD) override {
        return STG_E_INVALIDFUNCTION;
    }
    HRESULT Clone(IStream**) override {
        return STG_E_INVALIDFUNCTION;
    }
#endif
};

} // namespace capitest
