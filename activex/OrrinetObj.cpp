/*
 * Builds the control and keeps its encoded symbol in result_, which holds one reference to the
 * encoder's result. Each re-encode and the destructor release that reference first, so at most one
 * result is held. SymbolOnDemand encodes again only while result_ is null, for example after a put
 * whose encode failed. It turns an encoder failure into COM error info through ReportEncodeError.
 * Changes end in NotifyChange, which tells data sinks, then the view, then marks the control
 * dirty.
 */
#include "OrrinetObj.h"

#include "AnsiText.h"
#include "ModuleSize.h"
#include "framework/ErrorInfo.h"
#include "framework/InterfaceTable.h"
#include "tilvane2/ErrorMessages.h"
#include "tilvane2/dmtxencode/Encode.h"

#include <objsafe.h>

namespace {

constexpr char kDefaultText[] = "Veltrin DataMatrix Control";
constexpr HRESULT kEncoderFacilityBits = static_cast<HRESULT>(0x80510000);
constexpr unsigned kEncoderFacility = 0x51;

// Reads the 13-bit facility field. FacilityOf(0x8051001E) is 0x8051 & 0x1FFF, which is 0x51, the
// encoder's facility.
unsigned FacilityOf(HRESULT code) {
    return (static_cast<unsigned>(code) >> 16) & 0x1FFF;
}

} // namespace

COrrinetObj::COrrinetObj()
    : framework::DispatchImpl<IOrrinetObj>(LIBID_OrrinetLib, IID_IOrrinetObj),
      framework::SupportErrorInfoImpl(IID_IOrrinetObj), framework::SpecifyPropertyPagesImpl(
                                                            Properties()),
      framework::ProvideClassInfo2Impl(LIBID_OrrinetLib, CLSID_OrrinetObj, DIID__IOrrinetObjEvents),
      framework::ObjectSafetyImpl(INTERFACESAFE_FOR_UNTRUSTED_CALLER),
      moduleWidth_(orrinet::kDefaultModuleWidth), text_(kDefaultText),
      events_(DIID__IOrrinetObjEvents, this), propertyNotify_(IID_IPropertyNotifySink, this) {
    // Wine's container paints no windowless control, so the control always takes a window.
    windowOnly_ = true;
    // The event and property-change connection points become reachable through
    // IConnectionPointContainer.
    AddConnectionPoint(&events_);
    AddConnectionPoint(&propertyNotify_);
    // The default text always encodes.
    EncodeText();
}

COrrinetObj::~COrrinetObj() {
    if (result_ != nullptr) {
        result_->Release();
        result_ = nullptr;
    }
}

HRESULT COrrinetObj::InternalQueryInterface(REFIID iid, void** out) {
    // Several IIDs map to one pointer. IDispatch maps to the dual IOrrinetObj, the base view,
    // in-place and class-info interfaces map to the derived ones that extend them, and IPersist
    // maps to IPersistStreamInit.
    const framework::InterfaceEntry entries[] = {
        {&IID_IOrrinetObj, static_cast<IOrrinetObj*>(this)},
        {&IID_IDispatch, static_cast<IOrrinetObj*>(this)},
        {&IID_IViewObjectEx, static_cast<IViewObjectEx*>(this)},
        {&IID_IViewObject2, static_cast<IViewObjectEx*>(this)},
        {&IID_IViewObject, static_cast<IViewObjectEx*>(this)},
        {&IID_IOleInPlaceObjectWindowless, static_cast<IOleInPlaceObjectWindowless*>(this)},
        {&IID_IOleInPlaceObject, static_cast<IOleInPlaceObjectWindowless*>(this)},
        {&IID_IOleWindow, static_cast<IOleInPlaceObjectWindowless*>(this)},
        {&IID_IOleInPlaceActiveObject, static_cast<IOleInPlaceActiveObject*>(this)},
        {&IID_IOleControl, static_cast<IOleControl*>(this)},
        {&IID_IOleObject, static_cast<IOleObject*>(this)},
        {&IID_IPersistStreamInit, static_cast<IPersistStreamInit*>(this)},
        {&IID_IPersist, static_cast<IPersistStreamInit*>(this)},
        {&IID_ISupportErrorInfo, static_cast<ISupportErrorInfo*>(this)},
        {&IID_IConnectionPointContainer, static_cast<IConnectionPointContainer*>(this)},
        {&IID_ISpecifyPropertyPages, static_cast<ISpecifyPropertyPages*>(this)},
        {&IID_IQuickActivate, static_cast<IQuickActivate*>(this)},
        {&IID_IPersistStorage, static_cast<IPersistStorage*>(this)},
        {&IID_IDataObject, static_cast<IDataObject*>(this)},
        {&IID_IProvideClassInfo, static_cast<IProvideClassInfo2*>(this)},
        {&IID_IProvideClassInfo2, static_cast<IProvideClassInfo2*>(this)},
        {&IID_IObjectWithSite, static_cast<IObjectWithSite*>(this)},
        {&IID_IServiceProvider, static_cast<IServiceProvider*>(this)},
        {&IID_IObjectSafety, static_cast<IObjectSafety*>(this)},
    };
    return framework::QueryInterfaceTable(entries, iid, out);
}

HRESULT COrrinetObj::EncodeText() {
    // The old result is dropped before encoding, so the previous symbol never stands in for the
    // current values.
    if (result_ != nullptr) {
        result_->Release();
        result_ = nullptr;
    }
    // The bytes are passed with their exact length, so a NUL inside text_ is encoded rather than
    // ending it.
    return tilvane2::dmtxencode::EncodeBytes(reinterpret_cast<const unsigned char*>(text_.data()),
                                             static_cast<int>(text_.size()), sizeId_, &result_);
}

HRESULT COrrinetObj::ReportEncodeError(HRESULT code) {
    // Number 0 has no text of its own: it reads "Unspecified error.", as other facilities do.
    const char* message =
        tilvane2::LookupErrorMessage(FacilityOf(code) == kEncoderFacility ? (code & 0xFFFF) : 0);
    const std::wstring description = orrinet::FromThreadAnsi(message);
    framework::SetErrorInfoFor(CLSID_OrrinetObj, IID_IOrrinetObj, description.c_str());
    // The severity and encoder facility bits are set on the returned code. An encoder code already
    // carries them and comes back unchanged.
    return code | kEncoderFacilityBits;
}

HRESULT COrrinetObj::SymbolOnDemand() {
    if (result_ != nullptr) {
        return S_OK;
    }
    const HRESULT hr = EncodeText();
    return FAILED(hr) ? ReportEncodeError(hr) : S_OK;
}

HRESULT COrrinetObj::NotifyChange() {
    // Sinks hear of the data change first. If that fails, the view is not redrawn and the control
    // is not marked dirty.
    const HRESULT hr = SendOnDataChange(static_cast<IDataObject*>(this), 0);
    if (FAILED(hr)) {
        return hr;
    }
    FireViewChange();
    SetDirty(true);
    return S_OK;
}
