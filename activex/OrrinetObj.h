// The ActiveX control: a Data Matrix symbol that follows its properties.
#pragma once

#include "Orrinet.h"
#include "OutputColours.h"
#include "framework/ComCoClass.h"
#include "framework/ConnectionPoint.h"
#include "framework/ConnectionPointContainerImpl.h"
#include "framework/ControlBase.h"
#include "framework/DataObjectImpl.h"
#include "framework/DispatchImpl.h"
#include "framework/ObjectRoot.h"
#include "framework/ObjectSafetyImpl.h"
#include "framework/ObjectWithSiteImpl.h"
#include "framework/OleControlImpl.h"
#include "framework/OleInPlaceActiveObjectImpl.h"
#include "framework/OleInPlaceObjectWindowlessImpl.h"
#include "framework/OleObjectImpl.h"
#include "framework/PersistStorageImpl.h"
#include "framework/PersistStreamInitImpl.h"
#include "framework/PropertyMap.h"
#include "framework/ProvideClassInfo2Impl.h"
#include "framework/QuickActivateImpl.h"
#include "framework/ServiceProviderImpl.h"
#include "framework/PropertyPagesImpl.h"
#include "framework/SupportErrorInfoImpl.h"
#include "framework/ViewObjectExImpl.h"
#include "tilvane2/EncodeResult.h"
#include "tilvane2/output/ModuleMatrix.h"

#include <string>

class COrrinetObj : public framework::ObjectRoot,
                    public framework::DispatchImpl<IOrrinetObj>,
                    public framework::PersistStreamInitImpl<COrrinetObj>,
                    public framework::OleControlImpl,
                    public framework::OleObjectImpl<COrrinetObj>,
                    public framework::OleInPlaceActiveObjectImpl<COrrinetObj>,
                    public framework::ViewObjectExImpl<COrrinetObj>,
                    public framework::OleInPlaceObjectWindowlessImpl<COrrinetObj>,
                    public framework::SupportErrorInfoImpl,
                    public framework::ConnectionPointContainerImpl,
                    public framework::ObjectWithSiteImpl,
                    public framework::ServiceProviderImpl,
                    public framework::PersistStorageImpl<COrrinetObj>,
                    public framework::SpecifyPropertyPagesImpl,
                    public framework::QuickActivateImpl<COrrinetObj>,
                    public framework::DataObjectImpl<COrrinetObj>,
                    public framework::ProvideClassInfo2Impl,
                    public framework::ObjectSafetyImpl,
                    public framework::ComCoClass<COrrinetObj, &CLSID_OrrinetObj>,
                    public framework::ControlBase {
public:
    COrrinetObj();
    virtual ~COrrinetObj();

    HRESULT InternalQueryInterface(REFIID iid, void** out);

    // The persisted properties and how the persistence reaches them.
    static const framework::PropertyMap& Properties();
    IDispatch* PropertyDispatch() { return static_cast<IOrrinetObj*>(this); }

    // Runs script 103 with the control's replacements through the module.
    static HRESULT UpdateRegistry(bool reg);

    // IOrrinetObj
    STDMETHODIMP put_BackColor(OLE_COLOR colour) override;
    STDMETHODIMP get_BackColor(OLE_COLOR* colour) override;
    STDMETHODIMP put_ForeColor(OLE_COLOR colour) override;
    STDMETHODIMP get_ForeColor(OLE_COLOR* colour) override;
    STDMETHODIMP put_Text(BSTR text) override;
    STDMETHODIMP get_Text(BSTR* text) override;
    STDMETHODIMP get_Picture(IPictureDisp** picture) override;
    STDMETHODIMP get_SizeID(LONG* sizeId) override;
    STDMETHODIMP put_SizeID(LONG sizeId) override;
    STDMETHODIMP get_TargetDPI(LONG* dpi) override;
    STDMETHODIMP put_TargetDPI(LONG dpi) override;
    STDMETHODIMP GetActualSizeID(LONG* sizeId) override;
    STDMETHODIMP CopyToClipboard() override;
    STDMETHODIMP ExportImageRaster(BSTR filename, LONG pixelsPerModule, LONG imageType) override;
    STDMETHODIMP ExportImageVector(BSTR filename, LONG imageType) override;
    STDMETHODIMP get_ModuleWidth(BSTR* width) override;
    STDMETHODIMP put_ModuleWidth(BSTR width) override;

    // Drawing: the symbol centred on the bounds at its physical size, cut at the bounds.
    HRESULT OnDraw(const framework::DrawInfo& info) override;
    // IDataObject::GetData: a Windows metafile picture of the control's extent.
    HRESULT ProvideData(FORMATETC* format, STGMEDIUM* medium);

    // Shared with drawing and output.
    HRESULT EncodeText();
    HRESULT ReportEncodeError(HRESULT code);
    // Encodes the current values when no symbol is held; the encoder's failure as
    // ReportEncodeError gives it.
    HRESULT SymbolOnDemand();

    // What every picture of the symbol is made from; taken after SymbolOnDemand succeeded.
    struct SymbolOutputs {
        tilvane2::ModuleMatrix matrix;
        int moduleSize; // hundredths of a millimetre, truncated
        LONG dpi;
        orrinet::OutputColours colours;
    };
    SymbolOutputs TakeSymbolOutputs() const;

private:
    // The exports refuse to write while the container has marked its caller untrusted.
    bool UntrustedCaller() const;

    // The common tail of every put that changed something.
    HRESULT NotifyChange();
    HRESULT PutColour(OLE_COLOR& field, OLE_COLOR colour);

    OLE_COLOR foreColor_ = 0;
    OLE_COLOR backColor_ = 0xFFFFFF;
    LONG sizeId_ = -1;
    LONG targetDpi_ = 600;
    std::string moduleWidth_; // in the thread's ANSI code page
    std::string text_;        // encoder bytes, never empty
    tilvane2::IDmtxEncodeResult* result_ = nullptr;

    framework::ConnectionPoint events_;
    framework::ConnectionPoint propertyNotify_;
};
