// The properties of IOrrinetObj: gets copy the stored value out; puts check, store, re-encode
// where the symbol depends on the value, and notify the container.
#include "OrrinetObj.h"

#include "AnsiText.h"
#include "ModuleSize.h"
#include "StoredText.h"
#include "tilvane2/EncoderBytes.h"

#include <oleauto.h>

namespace {

constexpr LONG kLowestDpi = 50;
constexpr LONG kHighestDpi = 2400;
// An encoder-facility code, so ReportEncodeError looks up message number 0x1E for it.
constexpr HRESULT kModuleWidthRefused = static_cast<HRESULT>(0x8051001E);

template <class Value> HRESULT CopyOut(Value value, Value* out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = value;
    return S_OK;
}

// The text up to its first NUL.
HRESULT StringOut(const std::wstring& text, BSTR* out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = SysAllocString(text.c_str());
    // SysAllocString returns a new BSTR that the caller owns. A null result means the allocation
    // failed.
    return *out == nullptr ? E_OUTOFMEMORY : S_OK;
}

} // namespace

HRESULT COrrinetObj::PutColour(OLE_COLOR& field, OLE_COLOR colour) {
    // Setting the same colour is a no-op: it fires no notification and does not mark the control
    // dirty.
    if (colour == field) {
        return S_OK;
    }
    field = colour;
    return NotifyChange();
}

STDMETHODIMP COrrinetObj::put_BackColor(OLE_COLOR colour) {
    return PutColour(backColor_, colour);
}

STDMETHODIMP COrrinetObj::get_BackColor(OLE_COLOR* colour) {
    return CopyOut(backColor_, colour);
}

STDMETHODIMP COrrinetObj::put_ForeColor(OLE_COLOR colour) {
    return PutColour(foreColor_, colour);
}

STDMETHODIMP COrrinetObj::get_ForeColor(OLE_COLOR* colour) {
    return CopyOut(foreColor_, colour);
}

STDMETHODIMP COrrinetObj::put_Text(BSTR text) {
    std::string bytes = tilvane2::toEncoderBytes(text);
    // Text that converts to no bytes is ignored with S_OK, which keeps text_ from ever becoming
    // empty.
    if (bytes.empty() || bytes == text_) {
        return S_OK;
    }
    // After the swap, bytes holds the old text so a failed encode can restore it. result_ is then
    // null, and the next SymbolOnDemand encodes the restored text.
    std::swap(bytes, text_);
    const HRESULT hr = EncodeText();
    if (FAILED(hr)) {
        text_ = std::move(bytes);
        return ReportEncodeError(hr);
    }
    return NotifyChange();
}

STDMETHODIMP COrrinetObj::get_Text(BSTR* text) {
    return StringOut(orrinet::NarrowToWide(text_), text);
}

STDMETHODIMP COrrinetObj::get_SizeID(LONG* sizeId) {
    return CopyOut(sizeId_, sizeId);
}

STDMETHODIMP COrrinetObj::put_SizeID(LONG sizeId) {
    // Unlike the other puts, this one re-encodes even when the value is unchanged, and it restores
    // the old size if encoding fails.
    const LONG old = sizeId_;
    sizeId_ = sizeId;
    const HRESULT hr = EncodeText();
    if (FAILED(hr)) {
        sizeId_ = old;
        return ReportEncodeError(hr);
    }
    return NotifyChange();
}

STDMETHODIMP COrrinetObj::get_TargetDPI(LONG* dpi) {
    return CopyOut(targetDpi_, dpi);
}

STDMETHODIMP COrrinetObj::put_TargetDPI(LONG dpi) {
    // A DPI outside 50 to 2400 is ignored but still reports S_OK.
    if (dpi < kLowestDpi || dpi > kHighestDpi) {
        return S_OK;
    }
    targetDpi_ = dpi;
    return NotifyChange();
}

STDMETHODIMP COrrinetObj::GetActualSizeID(LONG* sizeId) {
    if (sizeId == nullptr) {
        return E_POINTER;
    }
    // Encodes first if no symbol is held, so GetSizeID reads the result for the current values.
    const HRESULT hr = SymbolOnDemand();
    if (FAILED(hr)) {
        return hr;
    }
    *sizeId = result_->GetSizeID();
    return S_OK;
}

STDMETHODIMP COrrinetObj::get_ModuleWidth(BSTR* width) {
    return StringOut(orrinet::FromThreadAnsi(moduleWidth_), width);
}

// A width is kept exactly as it came; one whose size does not fit an int is refused like one
// parseLength cannot read.
STDMETHODIMP COrrinetObj::put_ModuleWidth(BSTR width) {
    // The comparison uses the converted text, so a width that differs only in characters the code
    // page lacks counts as unchanged.
    const std::string narrow = orrinet::ToThreadAnsi(width);
    if (narrow == moduleWidth_) {
        return S_OK;
    }
    if (!orrinet::ModuleSizeOf(narrow)) {
        // A refused width leaves the stored width and the symbol untouched.
        return ReportEncodeError(kModuleWidthRefused);
    }
    moduleWidth_ = narrow;
    return NotifyChange();
}
