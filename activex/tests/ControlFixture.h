// A control created through COM the way a container creates it, and small helpers for the
// values that cross its interfaces.
#pragma once

#include "Orrinet.h"

#include <gtest/gtest.h>
#include <oleauto.h>

#include <string>

// Owns a BSTR.
class Bstr {
public:
    Bstr() = default;
    explicit Bstr(const wchar_t* text) : value_(SysAllocString(text)) {}
    ~Bstr() { SysFreeString(value_); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;

    BSTR get() const { return value_; }
    // Frees any string already held before handing out the address, so a Bstr reused as an out
    // parameter does not leak the old value.
    BSTR* out() {
        SysFreeString(value_);
        value_ = nullptr;
        return &value_;
    }
    // A null BSTR is read as empty text.
    std::wstring text() const { return value_ == nullptr ? std::wstring() : value_; }

private:
    BSTR value_ = nullptr;
};

// What the thread's error info says after a failed call.
struct ReportedError {
    std::wstring description;
    std::wstring source;
    GUID guid = GUID_NULL;
    // Stays false when the thread held no error info, and the other fields keep their defaults.
    bool present = false;
};

inline ReportedError TakeErrorInfo() {
    ReportedError reported;
    IErrorInfo* info = nullptr;
    // GetErrorInfo takes the info off the thread, so a second call after a single failure reports
    // nothing.
    if (GetErrorInfo(0, &info) != S_OK || info == nullptr) {
        return reported;
    }
    reported.present = true;
    Bstr description;
    Bstr source;
    // If a getter leaves its string null, the field ends up empty instead of failing.
    info->GetDescription(description.out());
    info->GetSource(source.out());
    info->GetGUID(&reported.guid);
    info->Release();
    reported.description = description.text();
    reported.source = source.text();
    return reported;
}

// A fresh control, created standalone through CoCreateInstance.
class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test initialises COM on its thread and TearDown undoes it, so no object outlives
        // its apartment.
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        ASSERT_EQ(S_OK, CoCreateInstance(CLSID_OrrinetObj, nullptr, CLSCTX_INPROC_SERVER,
                                         IID_IOrrinetObj, reinterpret_cast<void**>(&control_)));
    }
    void TearDown() override {
        // Null when creation in SetUp failed.
        if (control_ != nullptr) {
            control_->Release();
        }
        CoUninitialize();
    }

    template <class I> I* Query(REFIID iid) {
        I* answer = nullptr;
        EXPECT_EQ(S_OK, control_->QueryInterface(iid, reinterpret_cast<void**>(&answer)));
        return answer;
    }

    bool Dirty() {
        IPersistStreamInit* persist = Query<IPersistStreamInit>(IID_IPersistStreamInit);
        // IsDirty answers S_OK when dirty and S_FALSE when clean, so only S_OK counts as dirty.
        const HRESULT hr = persist->IsDirty();
        persist->Release();
        return hr == S_OK;
    }
    void ClearDirty() {
        IPersistStreamInit* persist = Query<IPersistStreamInit>(IID_IPersistStreamInit);
        IStream* stream = nullptr;
        CreateStreamOnHGlobal(nullptr, TRUE, &stream);
        // Saving with TRUE clears the dirty flag; the stream is only a target and is thrown away.
        EXPECT_EQ(S_OK, persist->Save(stream, TRUE));
        stream->Release();
        persist->Release();
    }

    std::wstring Text() {
        Bstr text;
        EXPECT_EQ(S_OK, control_->get_Text(text.out()));
        return text.text();
    }
    std::wstring ModuleWidth() {
        Bstr width;
        EXPECT_EQ(S_OK, control_->get_ModuleWidth(width.out()));
        return width.text();
    }
    HRESULT PutText(const wchar_t* text) {
        Bstr value(text);
        return control_->put_Text(value.get());
    }
    HRESULT PutModuleWidth(const wchar_t* width) {
        Bstr value(width);
        return control_->put_ModuleWidth(value.get());
    }
    LONG ActualSizeId() {
        // Starts at -1 so a call that succeeds without writing the size still shows.
        LONG size = -1;
        EXPECT_EQ(S_OK, control_->GetActualSizeID(&size));
        return size;
    }

    IOrrinetObj* control_ = nullptr;
};
