// The library as COM meets it: its entry points, the class factory, the counts behind
// DllCanUnloadNow, and the resources it carries.
#include "ServerFixture.h"

#include <gtest/gtest.h>

#include <initguid.h>

// {00000000-0000-0000-0000-0000000000AB}, a class the library does not serve.
DEFINE_GUID(CLSID_Foreign, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xAB);

namespace hesperline_test {
namespace {

// A non-null value that no refused call may leave in an out pointer; the tests check that it was
// overwritten with null.
void* const kStale = reinterpret_cast<void*>(0x1234);

// The four COM entry points must sit at ordinals 1 to 4 in this order, and each ordinal must
// resolve to the same address as its name.
TEST(HesperlineServer, ExportsItsFourEntryPointsAtTheirOrdinals) {
    const Server server;
    ASSERT_NE(server.module, nullptr);
    const char* names[] = {"DllRegisterServer", "DllUnregisterServer", "DllCanUnloadNow",
                           "DllGetClassObject"};
    for (WORD ordinal = 1; ordinal <= 4; ++ordinal) {
        const FARPROC byOrdinal = GetProcAddress(server.module, MAKEINTRESOURCEA(ordinal));
        EXPECT_NE(byOrdinal, nullptr) << ordinal;
        // names[ordinal - 1] pairs ordinal 1 with DllRegisterServer, and so on up to ordinal 4
        // with DllGetClassObject.
        EXPECT_EQ(byOrdinal, GetProcAddress(server.module, names[ordinal - 1])) << ordinal;
    }
}

TEST(HesperlineServer, DllGetClassObjectServesOnlyItsClassFactory) {
    const Server server;
    struct Case {
        const char* what;
        const CLSID& clsid;
        const IID& iid;
        bool out;
        HRESULT expected;
    };
    // The first case shows that an unknown class is refused before the out pointer is looked at:
    // CLASS_E_CLASSNOTAVAILABLE, not E_POINTER. For this class the factory is offered only as
    // IUnknown or IClassFactory.
    const Case cases[] = {
        {"another class, no out", CLSID_Foreign, IID_IClassFactory, false,
         CLASS_E_CLASSNOTAVAILABLE},
        {"another class", CLSID_Foreign, IID_IClassFactory, true, CLASS_E_CLASSNOTAVAILABLE},
        {"no out", CLSID_Glyphwell4CR, IID_IClassFactory, false, E_POINTER},
        {"IDispatch", CLSID_Glyphwell4CR, IID_IDispatch, true, E_NOINTERFACE},
        {"the object's interface", CLSID_Glyphwell4CR, IID_IGlyphwell4CR, true, E_NOINTERFACE},
        {"IUnknown", CLSID_Glyphwell4CR, IID_IUnknown, true, S_OK},
        {"IClassFactory", CLSID_Glyphwell4CR, IID_IClassFactory, true, S_OK},
    };
    for (const Case& c : cases) {
        void* out = kStale;
        EXPECT_EQ(server.getClassObject(c.clsid, c.iid, c.out ? &out : nullptr), c.expected)
            << c.what;
        if (c.expected == S_OK) {
            ASSERT_NE(out, nullptr) << c.what;
            // A Release that returns 0 shows that the call added exactly one reference and that
            // the library kept none of its own.
            EXPECT_EQ(static_cast<IUnknown*>(out)->Release(), 0u) << c.what;
        } else if (c.out && c.clsid == CLSID_Glyphwell4CR) {
            EXPECT_EQ(out, nullptr) << c.what;
        }
    }
    // Checked after all cases, so a reference or lock count that any refused request left behind
    // keeps the answer at S_FALSE.
    EXPECT_EQ(server.canUnloadNow(), S_OK) << "a refused request left something allocated";
}

TEST(HesperlineServer, CreateInstanceMakesObjectsButRefusesAggregation) {
    const Server server;
    Ref<IClassFactory> factory;
    ASSERT_EQ(server.Factory(factory), S_OK);
    // Holding a second factory also raises the server's counts, so it is reset before the final
    // unload check.
    Ref<IClassFactory> outer; // any live IUnknown will do as the outer object
    ASSERT_EQ(server.Factory(outer), S_OK);
    struct Case {
        const char* what;
        bool aggregate;
        const IID& iid;
        HRESULT expected;
    };
    const Case cases[] = {
        {"aggregated", true, IID_IUnknown, CLASS_E_NOAGGREGATION},
        {"an interface it lacks", false, IID_IClassFactory, E_NOINTERFACE},
        {"IUnknown", false, IID_IUnknown, S_OK},
        {"IDispatch", false, IID_IDispatch, S_OK},
        {"IGlyphwell4CR", false, IID_IGlyphwell4CR, S_OK},
    };
    for (const Case& c : cases) {
        void* out = kStale;
        // Aggregation is refused even when IUnknown is asked for, the one interface COM allows an
        // aggregated object to be created for.
        EXPECT_EQ(factory->CreateInstance(c.aggregate ? outer.p : nullptr, c.iid, &out), c.expected)
            << c.what;
        if (c.expected == S_OK) {
            ASSERT_NE(out, nullptr) << c.what;
            EXPECT_EQ(static_cast<IUnknown*>(out)->Release(), 0u) << c.what;
        } else {
            // Every refusal, aggregation included, must clear the out pointer.
            EXPECT_EQ(out, nullptr) << c.what;
        }
    }
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, nullptr), E_POINTER);
    // Both factories go first, because a live factory alone keeps DllCanUnloadNow at S_FALSE, as
    // the next test shows.
    factory.reset();
    outer.reset();
    EXPECT_EQ(server.canUnloadNow(), S_OK) << "a refused object was left alive";
}

TEST(HesperlineServer, CanUnloadOnlyWithoutFactoriesObjectsAndLocks) {
    const Server server;
    EXPECT_EQ(server.canUnloadNow(), S_OK) << "before anything";

    Ref<IClassFactory> factory;
    ASSERT_EQ(server.Factory(factory), S_OK);
    EXPECT_EQ(server.canUnloadNow(), S_FALSE) << "a factory lives";
    Ref<IGlyphwell4CR> object;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IGlyphwell4CR, object.out()), S_OK);
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    // With the factory gone, an object and a lock remain, so each of the next two checks leaves
    // exactly one of them standing.
    factory.reset();
    EXPECT_EQ(server.canUnloadNow(), S_FALSE) << "an object lives and a lock is held";
    object.reset();
    EXPECT_EQ(server.canUnloadNow(), S_FALSE) << "a lock is held";

    // The lock is not bound to the factory that took it: a new factory releases it.
    ASSERT_EQ(server.Factory(factory), S_OK);
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    factory.reset();
    // S_OK only once factories, objects and locks are all back to zero.
    EXPECT_EQ(server.canUnloadNow(), S_OK) << "all released and unlocked";
}

std::wstring VersionString(const std::wstring& block, const wchar_t* name) {
    void* value = nullptr;
    UINT length = 0;
    // 040904B0 names the English (US) string table in code page 1200, UTF-16.
    const std::wstring path = L"\\StringFileInfo\\040904B0\\" + std::wstring(name);
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0) {
        return L"<missing>";
    }
    // The value points into block, so it is copied into the returned string while block is still
    // alive.
    return static_cast<const wchar_t*>(value);
}

TEST(HesperlineServer, CarriesItsVersion) {
    const Server server;
    wchar_t path[MAX_PATH];
    ASSERT_NE(GetModuleFileNameW(server.module, path, MAX_PATH), 0u);
    const DWORD size = GetFileVersionInfoSizeW(path, nullptr);
    ASSERT_NE(size, 0u);
    // The size is in bytes; one extra unit covers an odd byte count.
    std::wstring block(size / sizeof(wchar_t) + 1, L'\0');
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, size, block.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // MAKELONG takes the low word first, so high is 5.2 and low is 1.11232, giving the fixed
    // version 5.2.1.11232. The ProductVersion string is checked on its own below.
    const DWORD high = MAKELONG(2, 5);
    const DWORD low = MAKELONG(11232, 1);
    EXPECT_EQ(fixed->dwFileVersionMS, high);
    EXPECT_EQ(fixed->dwFileVersionLS, low);
    EXPECT_EQ(fixed->dwProductVersionMS, high);
    EXPECT_EQ(fixed->dwProductVersionLS, low);

    EXPECT_EQ(VersionString(block, L"FileVersion"), L"5,2,1,11232");
    EXPECT_EQ(VersionString(block, L"ProductVersion"), L"5,2,2,7");
    EXPECT_EQ(VersionString(block, L"PrivateBuild"), L"11232");
    EXPECT_EQ(VersionString(block, L"InternalName"), L"Hesperline.dll");
    EXPECT_EQ(VersionString(block, L"OriginalFilename"), L"Hesperline.dll");
}

std::wstring HelpString(ITypeLib* library, int index) {
    Bstr help;
    // Index -1 asks for the library's own help string. The HRESULT goes unchecked; a failure shows
    // up in the comparison with the expected text.
    library->GetDocumentation(index, nullptr, &help.b, nullptr, nullptr);
    return help.text();
}

TEST(HesperlineServer, CarriesItsTypeLibraryAsResourceOne) {
    const Server server;
    // The type library must be resource TYPELIB 1 in English (US), the resource LoadTypeLib reads
    // from the module path.
    EXPECT_NE(FindResourceExW(server.module, L"TYPELIB", MAKEINTRESOURCEW(1),
                              MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)),
              nullptr);
    wchar_t path[MAX_PATH];
    ASSERT_NE(GetModuleFileNameW(server.module, path, MAX_PATH), 0u);
    Ref<ITypeLib> library;
    ASSERT_EQ(LoadTypeLib(path, &library.p), S_OK);

    TLIBATTR* attributes = nullptr;
    ASSERT_EQ(library->GetLibAttr(&attributes), S_OK);
    EXPECT_TRUE(IsEqualGUID(attributes->guid, LIBID_DediRorora4RO));
    EXPECT_EQ(attributes->wMajorVerNum, 5);
    EXPECT_EQ(attributes->wMinorVerNum, 0);
    // 0x0409 is the English (US) locale.
    EXPECT_EQ(attributes->lcid, 0x0409u);
    library->ReleaseTLibAttr(attributes);
    EXPECT_EQ(HelpString(library.p, -1), L"DodaZaruvo Diruved for Crystal Reports");

    struct Kind {
        const GUID& guid;
        TYPEKIND kind;
        WORD flags;
        const wchar_t* help;
    };
    // A dual interface shows as its dispatch side; its flags are those of its vtable side.
    const Kind kinds[] = {
        {CLSID_Glyphwell4CR, TKIND_COCLASS, TYPEFLAG_FCANCREATE, L"Veltrin Glyphwell Class"},
        {IID_IGlyphwell4CR, TKIND_INTERFACE,
         TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FOLEAUTOMATION,
         L"IGlyphwell4CR Interface for Crystal Reports"},
    };
    for (const Kind& k : kinds) {
        Ref<ITypeInfo> info;
        ASSERT_EQ(library->GetTypeInfoOfGuid(k.guid, &info.p), S_OK) << k.help;
        ITypeInfo* described = info.p;
        Ref<ITypeInfo> vtableSide;
        if (k.kind == TKIND_INTERFACE) {
            HREFTYPE reference = 0;
            // Reference index -1 leads from the dispatch side of a dual interface to its vtable
            // side.
            ASSERT_EQ(info->GetRefTypeOfImplType(-1, &reference), S_OK);
            ASSERT_EQ(info->GetRefTypeInfo(reference, &vtableSide.p), S_OK);
            described = vtableSide.p;
        }
        TYPEATTR* type = nullptr;
        ASSERT_EQ(described->GetTypeAttr(&type), S_OK);
        EXPECT_EQ(type->typekind, k.kind) << k.help;
        // The mask asks only that the listed flags are set; other flags may be set as well.
        EXPECT_EQ(type->wTypeFlags & k.flags, k.flags) << k.help;
        described->ReleaseTypeAttr(type);
        Bstr help;
        described->GetDocumentation(MEMBERID_NIL, nullptr, &help.b, nullptr, nullptr);
        EXPECT_EQ(help.text(), k.help);
    }
}

} // namespace
} // namespace hesperline_test
