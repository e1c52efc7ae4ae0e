// The control's framework interfaces a container relies on: connection points, class info,
// property pages, site, services, safety options, dispatch through the type library and the
// view-change notice of a put.
#include "ControlFixture.h"

#include <objsafe.h>
#include <ocidl.h>
#include <olectl.h>
#include <servprov.h>

namespace {

// A sink for whatever interface is asked of it, recording view changes.
class RecordingSink final : public IAdviseSink, public IPropertyNotifySink {
public:
    // Answers IUnknown and IAdviseSink through the IAdviseSink base and IPropertyNotifySink
    // through its own base, so each caller gets the vtable it asked for. Any other IID nulls the
    // out pointer and returns E_NOINTERFACE without changing the count.
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IAdviseSink)) {
            *out = static_cast<IAdviseSink*>(this);
        } else if (IsEqualIID(iid, IID_IPropertyNotifySink)) {
            *out = static_cast<IPropertyNotifySink*>(this);
        } else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        // Each successful answer adds a reference. That is what the tests count: a control that
        // keeps the sink raises references from 1 to 2, and it must drop back to 1 once the
        // control lets go.
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    // Only counts. The sinks live on the stack, so a count reaching zero frees nothing.
    STDMETHODIMP_(ULONG) Release() override { return --references; }

    STDMETHODIMP_(void) OnDataChange(FORMATETC*, STGMEDIUM*) override { dataChanged = true; }
    // Overwritten, not or-ed: the flag ends true only if the latest notice was for the content
    // aspect with index -1. A later notice of any other aspect would clear it again.
    STDMETHODIMP_(void) OnViewChange(DWORD aspect, LONG index) override {
        viewChanged = aspect == DVASPECT_CONTENT && index == -1;
    }
    STDMETHODIMP_(void) OnRename(IMoniker*) override {}
    STDMETHODIMP_(void) OnSave() override {}
    STDMETHODIMP_(void) OnClose() override {}
    // Property notices are accepted and ignored. OnRequestEdit returning S_OK lets any edit go
    // ahead.
    STDMETHODIMP OnChanged(DISPID) override { return S_OK; }
    STDMETHODIMP OnRequestEdit(DISPID) override { return S_OK; }

    // Starts at 1 for the test's own hold on the stack object, so a balanced control leaves it at
    // 1.
    ULONG references = 1;
    bool viewChanged = false;
    bool dataChanged = false;
};

// {D7D55EC9-ADA1-4613-99CC-A939709F5732}, as the events' interface.
IID EventsIid() {
    return DIID__IOrrinetObjEvents;
}

} // namespace

// Each of the two advertised points must report its own IID and lead back to the very container
// pointer it came from. The back pointer and the point are released each round to keep the
// control's counts balanced.
TEST_F(ControlTest, ConnectionPointsTakeSinksForTheirInterface) {
    IConnectionPointContainer* container =
        Query<IConnectionPointContainer>(IID_IConnectionPointContainer);
    const IID points[] = {EventsIid(), IID_IPropertyNotifySink};
    for (const IID& iid : points) {
        IConnectionPoint* point = nullptr;
        ASSERT_EQ(S_OK, container->FindConnectionPoint(iid, &point));
        IID reported = {};
        point->GetConnectionInterface(&reported);
        EXPECT_TRUE(IsEqualIID(iid, reported));
        IConnectionPointContainer* back = nullptr;
        EXPECT_EQ(S_OK, point->GetConnectionPointContainer(&back));
        EXPECT_EQ(container, back);
        back->Release();
        point->Release();
    }
    IConnectionPoint* none = nullptr;
    // IAdviseSink is not a connection interface of the control, so the lookup is refused.
    EXPECT_EQ(CONNECT_E_NOCONNECTION, container->FindConnectionPoint(IID_IAdviseSink, &none));

    IConnectionPoint* notify = nullptr;
    // Unchecked here because the loop above has already asserted that this lookup succeeds.
    container->FindConnectionPoint(IID_IPropertyNotifySink, &notify);
    RecordingSink sink;
    DWORD cookie = 0;
    // Advise must keep a reference to the sink, seen as the count going from 1 to 2.
    EXPECT_EQ(S_OK, notify->Advise(static_cast<IAdviseSink*>(&sink), &cookie));
    EXPECT_EQ(2u, sink.references);
    IEnumConnections* connections = nullptr;
    ASSERT_EQ(S_OK, notify->EnumConnections(&connections));
    CONNECTDATA data = {};
    ULONG fetched = 0;
    EXPECT_EQ(S_OK, connections->Next(1, &data, &fetched));
    EXPECT_EQ(cookie, data.dwCookie);
    // The enumerator hands back pUnk with a reference added, so the test releases it before the
    // count is checked after Unadvise.
    data.pUnk->Release();
    // Only one connection exists, so the second Next finds nothing and returns S_FALSE.
    EXPECT_EQ(S_FALSE, connections->Next(1, &data, &fetched));
    connections->Release();
    EXPECT_EQ(S_OK, notify->Unadvise(cookie));
    // A cookie that has already been unadvised is no longer known to the point.
    EXPECT_EQ(CONNECT_E_NOCONNECTION, notify->Unadvise(cookie));
    EXPECT_EQ(1u, sink.references);
    notify->Release();

    IEnumConnectionPoints* all = nullptr;
    ASSERT_EQ(S_OK, container->EnumConnectionPoints(&all));
    IConnectionPoint* found[3] = {};
    // Asking for three when only two points exist gives S_FALSE with fetched set to 2. Only the
    // fetched entries are released; the third slot stays null.
    EXPECT_EQ(S_FALSE, all->Next(3, found, &fetched));
    EXPECT_EQ(2u, fetched);
    for (ULONG i = 0; i < fetched; ++i) {
        found[i]->Release();
    }
    all->Release();
    container->Release();
}

// The class info must describe a coclass with the control's CLSID and the control flag, and the
// default source dispinterface must be the events IID.
TEST_F(ControlTest, ClassInfoNamesTheCoclassAndItsSource) {
    IProvideClassInfo2* info = Query<IProvideClassInfo2>(IID_IProvideClassInfo2);
    ITypeInfo* coclass = nullptr;
    ASSERT_EQ(S_OK, info->GetClassInfo(&coclass));
    TYPEATTR* attributes = nullptr;
    coclass->GetTypeAttr(&attributes);
    EXPECT_EQ(TKIND_COCLASS, attributes->typekind);
    EXPECT_TRUE(IsEqualCLSID(CLSID_OrrinetObj, attributes->guid));
    EXPECT_TRUE((attributes->wTypeFlags & TYPEFLAG_FCONTROL) != 0);
    coclass->ReleaseTypeAttr(attributes);
    coclass->Release();
    GUID source = {};
    EXPECT_EQ(S_OK, info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source));
    EXPECT_TRUE(IsEqualIID(EventsIid(), source));
    // Any kind other than the default source, here 2, is refused with E_INVALIDARG.
    EXPECT_EQ(E_INVALIDARG, info->GetGUID(2, &source));
    info->Release();
}

// Exactly one page is listed, and its CLSID must equal the constant below. The counted array
// belongs to the caller.
TEST_F(ControlTest, PropertyPagesOfferTheColourPageOnce) {
    ISpecifyPropertyPages* pages = Query<ISpecifyPropertyPages>(IID_ISpecifyPropertyPages);
    CAUUID offered = {};
    ASSERT_EQ(S_OK, pages->GetPages(&offered));
    ASSERT_EQ(1u, offered.cElems);
    const CLSID colourPage = {
        0x7EBDAAE1, 0x8120, 0x11CF, {0x89, 0x9F, 0x00, 0xAA, 0x00, 0x68, 0x8B, 0x10}};
    EXPECT_TRUE(IsEqualCLSID(colourPage, offered.pElems[0]));
    // GetPages allocates pElems with the COM task allocator, so the caller frees it with
    // CoTaskMemFree.
    CoTaskMemFree(offered.pElems);
    pages->Release();
}

// Before any SetSite, GetSite fails with E_FAIL. Once a site is set, GetSite answers for the asked
// IID with the kept site and adds a reference, which the test must drop.
TEST_F(ControlTest, SiteIsKeptAndServicesAreNone) {
    IObjectWithSite* withSite = Query<IObjectWithSite>(IID_IObjectWithSite);
    RecordingSink site;
    void* answer = nullptr;
    EXPECT_EQ(E_FAIL, withSite->GetSite(IID_IUnknown, &answer));
    EXPECT_EQ(S_OK, withSite->SetSite(static_cast<IAdviseSink*>(&site)));
    EXPECT_EQ(S_OK, withSite->GetSite(IID_IAdviseSink, &answer));
    EXPECT_EQ(static_cast<IAdviseSink*>(&site), answer);
    static_cast<IAdviseSink*>(answer)->Release();
    // Clearing the site makes the control release its hold, so only the stack owner's single
    // reference remains.
    EXPECT_EQ(S_OK, withSite->SetSite(nullptr));
    EXPECT_EQ(1u, site.references);
    withSite->Release();

    IServiceProvider* services = Query<IServiceProvider>(IID_IServiceProvider);
    // Preset to a non-null value so that the check below proves QueryService writes null when it
    // refuses.
    answer = reinterpret_cast<void*>(1);
    EXPECT_EQ(E_NOINTERFACE, services->QueryService(IID_IUnknown, IID_IUnknown, &answer));
    EXPECT_EQ(nullptr, answer);
    services->Release();
}

TEST_F(ControlTest, SafetyOptionsOfferTheUntrustedCallerOptionOnly) {
    IObjectSafety* safety = Query<IObjectSafety>(IID_IObjectSafety);
    DWORD supported = 0, enabled = 0;
    // Only INTERFACESAFE_FOR_UNTRUSTED_CALLER is supported, and nothing is enabled at first.
    EXPECT_EQ(S_OK, safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled));
    EXPECT_EQ(static_cast<DWORD>(INTERFACESAFE_FOR_UNTRUSTED_CALLER), supported);
    EXPECT_EQ(0u, enabled);
    // INTERFACESAFE_FOR_UNTRUSTED_DATA is not among the supported options, so asking for it fails
    // with E_FAIL.
    EXPECT_EQ(E_FAIL,
              safety->SetInterfaceSafetyOptions(IID_IDispatch, INTERFACESAFE_FOR_UNTRUSTED_DATA,
                                                INTERFACESAFE_FOR_UNTRUSTED_DATA));
    EXPECT_EQ(S_OK,
              safety->SetInterfaceSafetyOptions(IID_IDispatch, INTERFACESAFE_FOR_UNTRUSTED_CALLER,
                                                INTERFACESAFE_FOR_UNTRUSTED_CALLER));
    EXPECT_EQ(S_OK, safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled));
    EXPECT_EQ(static_cast<DWORD>(INTERFACESAFE_FOR_UNTRUSTED_CALLER), enabled);
    // An interface the options are not offered for, such as IClassFactory, gets E_NOINTERFACE.
    EXPECT_EQ(E_NOINTERFACE,
              safety->GetInterfaceSafetyOptions(IID_IClassFactory, &supported, &enabled));
    safety->Release();
}

// Putting a colour while no view is active sends OnViewChange for the content aspect. Putting the
// same value a second time sends no such notice.
TEST_F(ControlTest, PutsTellTheViewWhileTheControlIsNotActive) {
    IViewObject* view = Query<IViewObject>(IID_IViewObject);
    RecordingSink sink;
    ASSERT_EQ(S_OK, view->SetAdvise(DVASPECT_CONTENT, 0, &sink));
    EXPECT_EQ(S_OK, control_->put_ForeColor(0x0000FF));
    EXPECT_TRUE(sink.viewChanged);
    sink.viewChanged = false;
    EXPECT_EQ(S_OK, control_->put_ForeColor(0x0000FF));
    EXPECT_FALSE(sink.viewChanged);
    // A null sink ends the advise, so the control releases the sink before it leaves scope; the
    // count check below confirms it.
    view->SetAdvise(DVASPECT_CONTENT, 0, nullptr);
    view->Release();
    EXPECT_EQ(1u, sink.references);
}

TEST_F(ControlTest, PutsTellTheDataAdviseSinks) {
    IDataObject* data = Query<IDataObject>(IID_IDataObject);
    RecordingSink sink;
    FORMATETC format = {CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
    DWORD connection = 0;
    // ADVF_NODATA asks for the notice only, so OnDataChange is the only thing recorded.
    ASSERT_EQ(S_OK, data->DAdvise(&format, ADVF_NODATA, &sink, &connection));
    EXPECT_EQ(S_OK, control_->put_TargetDPI(1200));
    EXPECT_TRUE(sink.dataChanged);
    IEnumSTATDATA* advised = nullptr;
    ASSERT_EQ(S_OK, data->EnumDAdvise(&advised));
    STATDATA entry = {};
    EXPECT_EQ(S_OK, advised->Next(1, &entry, nullptr));
    EXPECT_EQ(connection, entry.dwConnection);
    // The STATDATA entry holds an added reference to the sink, and the test drops it here.
    entry.pAdvSink->Release();
    advised->Release();
    EXPECT_EQ(S_OK, data->DUnadvise(connection));
    EXPECT_EQ(1u, sink.references);
    data->Release();
}

// GetIDsOfNames maps TargetDPI to DISPID 2. A property put through Invoke must name its single
// argument DISPID_PROPERTYPUT.
TEST_F(ControlTest, DispatchReachesTheMembersByName) {
    LPOLESTR name = const_cast<LPOLESTR>(L"TargetDPI");
    DISPID id = 0;
    ASSERT_EQ(S_OK, control_->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id));
    EXPECT_EQ(2, id);
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_I4;
    value.lVal = 1200;
    DISPID named = DISPID_PROPERTYPUT;
    // In DISPPARAMS member order: the argument array, the named-ID array, one argument and one
    // named argument.
    DISPPARAMS put = {&value, &named, 1, 1};
    EXPECT_EQ(S_OK, control_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &put,
                                     nullptr, nullptr, nullptr));
    LONG dpi = 0;
    control_->get_TargetDPI(&dpi);
    EXPECT_EQ(1200, dpi);

    // A refused put arrives as an exception carrying the error info.
    value.lVal = 0x0700;
    EXCEPINFO exception = {};
    // The same DISPPARAMS, now carrying a value the put refuses, goes to DISPID 1. Invoke reports
    // DISP_E_EXCEPTION and fills EXCEPINFO from the control's error info.
    EXPECT_EQ(DISP_E_EXCEPTION,
              control_->Invoke(1, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &put,
                               nullptr, &exception, nullptr));
    EXPECT_EQ(static_cast<HRESULT>(0x80510002), exception.scode);
    EXPECT_STREQ(L"invalid parameter.", exception.bstrDescription);
    EXPECT_STREQ(L"Veltrin.Orrinet.1", exception.bstrSource);
    // The BSTRs in EXCEPINFO belong to the caller. SysFreeString does nothing for a null string,
    // so freeing the help file that was never set is harmless.
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrHelpFile);
}
