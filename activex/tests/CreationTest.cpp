// Creating the control, standalone and inside an aggregate, the interfaces it answers, its
// class object and the library's exports.
#include "ControlFixture.h"

#include <objsafe.h>
#include <ocidl.h>
#include <servprov.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

struct NamedIid {
    const char* name;
    const IID* iid;
};

// Every test of this list checks both that the interface is answered and that it shares the
// control's identity, standalone and aggregated.
const NamedIid kAnsweredInterfaces[] = {
    {"IOrrinetObj", &IID_IOrrinetObj},
    {"IDispatch", &IID_IDispatch},
    {"IViewObjectEx", &IID_IViewObjectEx},
    {"IViewObject2", &IID_IViewObject2},
    {"IViewObject", &IID_IViewObject},
    {"IOleInPlaceObjectWindowless", &IID_IOleInPlaceObjectWindowless},
    {"IOleInPlaceObject", &IID_IOleInPlaceObject},
    {"IOleWindow", &IID_IOleWindow},
    {"IOleInPlaceActiveObject", &IID_IOleInPlaceActiveObject},
    {"IOleControl", &IID_IOleControl},
    {"IOleObject", &IID_IOleObject},
    {"IPersistStreamInit", &IID_IPersistStreamInit},
    {"IPersist", &IID_IPersist},
    {"ISupportErrorInfo", &IID_ISupportErrorInfo},
    {"IConnectionPointContainer", &IID_IConnectionPointContainer},
    {"ISpecifyPropertyPages", &IID_ISpecifyPropertyPages},
    {"IQuickActivate", &IID_IQuickActivate},
    {"IPersistStorage", &IID_IPersistStorage},
    {"IDataObject", &IID_IDataObject},
    {"IProvideClassInfo", &IID_IProvideClassInfo},
    {"IProvideClassInfo2", &IID_IProvideClassInfo2},
    {"IObjectWithSite", &IID_IObjectWithSite},
    {"IServiceProvider", &IID_IServiceProvider},
    {"IObjectSafety", &IID_IObjectSafety},
};

// Drops the reference QueryInterface added and returns only the pointer value for comparison; the
// object stays alive through the caller's own reference.
IUnknown* IdentityOf(IUnknown* any) {
    IUnknown* identity = nullptr;
    EXPECT_EQ(S_OK, any->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)));
    identity->Release();
    return identity;
}

// An outer object that hands every interface but IUnknown on to the control inside it.
class Aggregate final : public IUnknown {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (IsEqualIID(iid, IID_IUnknown)) {
            *out = static_cast<IUnknown*>(this);
            AddRef();
            return S_OK;
        }
        // Every other IID goes to the control's inner unknown, whose interfaces then forward their
        // IUnknown calls back here, so their identity and counts are this object's.
        return inner->QueryInterface(iid, out);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override { return --references; }

    // Starts at 1 for the test's own hold on this stack object; nothing deletes it when the count
    // falls.
    ULONG references = 1;
    IUnknown* inner = nullptr;
};

class Com : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr))); }
    void TearDown() override { CoUninitialize(); }
};

// The library loaded from beside the test program, where the build puts both.
HMODULE Library() {
    // Loaded once per process and never freed, so the export pointers stay valid across all tests.
    static HMODULE library = LoadLibraryW(L"Orrinet.dll");
    return library;
}

template <class Call> Call Export(const char* name) {
    // Casting through a plain function pointer turns GetProcAddress's result into any call type; a
    // missing export comes back null.
    return reinterpret_cast<Call>(reinterpret_cast<void (*)()>(GetProcAddress(Library(), name)));
}

} // namespace

TEST_F(ControlTest, AnswersEveryInterfaceOfItsListWithOneIdentity) {
    IUnknown* identity = IdentityOf(control_);
    for (const NamedIid& entry : kAnsweredInterfaces) {
        IUnknown* answer = nullptr;
        ASSERT_EQ(S_OK, control_->QueryInterface(*entry.iid, reinterpret_cast<void**>(&answer)))
            << entry.name;
        EXPECT_EQ(identity, IdentityOf(answer)) << entry.name;
        answer->Release();
    }
    // A non-null sentinel shows whether the failing QueryInterface clears its output.
    IUnknown* none = reinterpret_cast<IUnknown*>(1);
    EXPECT_EQ(E_NOINTERFACE,
              control_->QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(&none)));
    EXPECT_EQ(nullptr, none);
}

TEST_F(Com, AggregatedControlDelegatesToTheOuterObject) {
    Aggregate outer;
    // With an outer object COM lets only IID_IUnknown be asked for, and what comes back is the
    // control's inner, non-delegating unknown.
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_OrrinetObj, &outer, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                     reinterpret_cast<void**>(&outer.inner)));
    for (const NamedIid& entry : kAnsweredInterfaces) {
        IUnknown* answer = nullptr;
        ASSERT_EQ(S_OK, outer.QueryInterface(*entry.iid, reinterpret_cast<void**>(&answer)))
            << entry.name;
        EXPECT_EQ(static_cast<IUnknown*>(&outer), IdentityOf(answer)) << entry.name;
        // An AddRef through any interface must land on the outer count; the two Releases then
        // return both that AddRef and the one QueryInterface made.
        const ULONG before = outer.references;
        answer->AddRef();
        EXPECT_EQ(before + 1, outer.references) << entry.name;
        answer->Release();
        answer->Release();
    }
    IOrrinetObj* control = nullptr;
    ASSERT_EQ(S_OK, outer.QueryInterface(IID_IOrrinetObj, reinterpret_cast<void**>(&control)));
    Bstr text;
    EXPECT_EQ(S_OK, control->get_Text(text.out()));
    // The text a new control starts with.
    EXPECT_EQ(L"Veltrin DataMatrix Control", text.text());
    control->Release();
    // Once every interface reference is back, the inner unknown holds the only reference, so
    // releasing it must give 0 and destroy the control.
    EXPECT_EQ(0u, outer.inner->Release());
}

TEST_F(Com, AnAggregateMayAskOnlyForTheInnerUnknown) {
    Aggregate outer;
    // Sentinel to see the refused creation clear its output.
    IOrrinetObj* control = reinterpret_cast<IOrrinetObj*>(1);
    EXPECT_EQ(CLASS_E_NOAGGREGATION,
              CoCreateInstance(CLSID_OrrinetObj, &outer, CLSCTX_INPROC_SERVER, IID_IOrrinetObj,
                               reinterpret_cast<void**>(&control)));
    EXPECT_EQ(nullptr, control);
}

TEST_F(Com, ClassObjectServesOnlyTheControlAndLocksTheLibrary) {
    using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
    using CanUnloadNow = HRESULT(STDAPICALLTYPE*)();
    auto getClassObject = Export<GetClassObject>("DllGetClassObject");
    auto canUnloadNow = Export<CanUnloadNow>("DllCanUnloadNow");
    ASSERT_NE(nullptr, getClassObject);
    ASSERT_NE(nullptr, canUnloadNow);

    void* none = nullptr;
    // An interface id passed as the class id must be refused.
    EXPECT_EQ(CLASS_E_CLASSNOTAVAILABLE, getClassObject(IID_IOrrinetObj, IID_IClassFactory, &none));

    // Nothing from the library is alive yet, so it may unload.
    EXPECT_EQ(S_OK, canUnloadNow());
    IClassFactory* factory = nullptr;
    ASSERT_EQ(S_OK, getClassObject(CLSID_OrrinetObj, IID_IClassFactory,
                                   reinterpret_cast<void**>(&factory)));
    // A living class object keeps the library loaded.
    EXPECT_EQ(S_FALSE, canUnloadNow());
    IOrrinetObj* control = nullptr;
    ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, IID_IOrrinetObj,
                                            reinterpret_cast<void**>(&control)));
    factory->Release();
    // After the factory is gone the control alone keeps the library loaded.
    EXPECT_EQ(S_FALSE, canUnloadNow());
    control->Release();
    EXPECT_EQ(S_OK, canUnloadNow());

    ASSERT_EQ(S_OK, getClassObject(CLSID_OrrinetObj, IID_IClassFactory,
                                   reinterpret_cast<void**>(&factory)));
    // The lock holds the library even with no factory or control alive, until the matching unlock.
    factory->LockServer(TRUE);
    factory->Release();
    EXPECT_EQ(S_FALSE, canUnloadNow());
    ASSERT_EQ(S_OK, getClassObject(CLSID_OrrinetObj, IID_IClassFactory,
                                   reinterpret_cast<void**>(&factory)));
    factory->LockServer(FALSE);
    factory->Release();
    EXPECT_EQ(S_OK, canUnloadNow());
}

// The export table holds the five entry points at their ordinals and nothing else.
TEST(Library, ExportsTheFiveEntryPointsAtTheirOrdinals) {
    // The module handle is the image's base address, so the PE headers and export table are read
    // straight from memory.
    const auto* base = reinterpret_cast<const unsigned char*>(Library());
    ASSERT_NE(nullptr, base);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    const auto* exports =
        reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + directory.VirtualAddress);
    EXPECT_STREQ("Orrinet.dll", reinterpret_cast<const char*>(base + exports->Name));
    EXPECT_EQ(5u, exports->NumberOfFunctions);
    EXPECT_EQ(5u, exports->NumberOfNames);

    const char* names[] = {"DllCanUnloadNow", "DllGetClassObject", "DllInstall",
                           "DllRegisterServer", "DllUnregisterServer"};
    // Ordinal n must resolve to the same function as the nth name of the list, so ordinal 1 is
    // DllCanUnloadNow and 5 is DllUnregisterServer.
    for (WORD ordinal = 1; ordinal <= 5; ++ordinal) {
        FARPROC byOrdinal = GetProcAddress(Library(), MAKEINTRESOURCEA(ordinal));
        EXPECT_NE(nullptr, byOrdinal) << ordinal;
        EXPECT_EQ(GetProcAddress(Library(), names[ordinal - 1]), byOrdinal) << ordinal;
    }
}

// Run by the registration test once the library is unregistered; skipped where it is
// registered. IDispatch and with it the persistence need the registered type library, the
// vtable does not.
TEST_F(Com, WithoutTheTypeLibraryOnlyTheVtableWorks) {
    ITypeLib* library = nullptr;
    if (SUCCEEDED(LoadRegTypeLib(LIBID_OrrinetLib, 1, 0, 0x409, &library))) {
        library->Release();
        GTEST_SKIP() << "the type library is registered";
    }
    using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
    auto getClassObject = Export<GetClassObject>("DllGetClassObject");
    ASSERT_NE(nullptr, getClassObject);
    IClassFactory* factory = nullptr;
    ASSERT_EQ(S_OK, getClassObject(CLSID_OrrinetObj, IID_IClassFactory,
                                   reinterpret_cast<void**>(&factory)));
    IOrrinetObj* control = nullptr;
    ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, IID_IOrrinetObj,
                                            reinterpret_cast<void**>(&control)));
    factory->Release();

    // Calls through the vtable work without any type library.
    EXPECT_EQ(S_OK, control->put_TargetDPI(300));
    LONG dpi = 0;
    EXPECT_EQ(S_OK, control->get_TargetDPI(&dpi));
    EXPECT_EQ(300, dpi);
    LPOLESTR name = const_cast<LPOLESTR>(L"TargetDPI");
    DISPID id = 0;
    // Name lookup needs the type library, so it must fail here.
    EXPECT_TRUE(FAILED(control->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id)));

    IPersistStreamInit* persist = nullptr;
    ASSERT_EQ(S_OK,
              control->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&persist)));
    IStream* stream = nullptr;
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    EXPECT_EQ(E_FAIL, persist->Save(stream, TRUE));
    LARGE_INTEGER start = {};
    // Seeking back makes Load start at whatever Save may have written, and Load must still fail.
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    EXPECT_EQ(E_FAIL, persist->Load(stream));
    stream->Release();
    persist->Release();
    control->Release();
}
