// The type library in the control library's resources and the library's other resources.
#include "Orrinet.h"

#include <gtest/gtest.h>
#include <oleauto.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

// Loads the control library into this process and returns its full path. LoadTypeLibEx and the
// version functions need a file path, not a module handle.
std::wstring LibraryPath() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(LoadLibraryW(L"Orrinet.dll"), path, MAX_PATH);
    return path;
}

class TypeLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // REGKIND_NONE reads the type library from the module's resources without registering it,
        // so no test touches the registry.
        ASSERT_EQ(S_OK, LoadTypeLibEx(LibraryPath().c_str(), REGKIND_NONE, &library_));
    }
    void TearDown() override {
        if (library_ != nullptr) {
            library_->Release();
        }
    }

    // A failure is recorded, but the function still returns, and callers use the result directly.
    ITypeInfo* Info(const GUID& guid) {
        ITypeInfo* info = nullptr;
        EXPECT_EQ(S_OK, library_->GetTypeInfoOfGuid(guid, &info));
        return info;
    }
    // MEMBERID -1 asks for the type's own documentation instead of a member's. A missing doc
    // string becomes empty, so an absent help string compares equal to L"". Both BSTRs are freed
    // here.
    static std::wstring DocString(ITypeInfo* info, MEMBERID id) {
        BSTR name = nullptr, doc = nullptr;
        info->GetDocumentation(id, &name, &doc, nullptr, nullptr);
        std::wstring text = doc == nullptr ? L"" : doc;
        SysFreeString(name);
        SysFreeString(doc);
        return text;
    }

    ITypeLib* library_ = nullptr;
};

} // namespace

// 0x409 is the US English LCID. SYS_WIN64 means the test expects a library built for 64-bit.
TEST_F(TypeLibraryTest, LibraryIsOrrinetLib10) {
    TLIBATTR* attributes = nullptr;
    ASSERT_EQ(S_OK, library_->GetLibAttr(&attributes));
    EXPECT_TRUE(IsEqualGUID(LIBID_OrrinetLib, attributes->guid));
    EXPECT_EQ(1, attributes->wMajorVerNum);
    EXPECT_EQ(0, attributes->wMinorVerNum);
    EXPECT_EQ(0x409u, attributes->lcid);
    EXPECT_EQ(SYS_WIN64, attributes->syskind);
    library_->ReleaseTLibAttr(attributes);
    BSTR name = nullptr, doc = nullptr;
    // Index -1 gives the library's own name and doc string rather than one of its types'.
    library_->GetDocumentation(-1, &name, &doc, nullptr, nullptr);
    EXPECT_STREQ(L"OrrinetLib", name);
    EXPECT_STREQ(L"Orrinet 1.0 Type Library", doc);
    SysFreeString(name);
    SysFreeString(doc);
}

TEST_F(TypeLibraryTest, IOrrinetObjHasItsMembersInSlotOrder) {
    ITypeInfo* dispatch = Info(IID_IOrrinetObj);
    TYPEATTR* attributes = nullptr;
    dispatch->GetTypeAttr(&attributes);
    EXPECT_EQ(TKIND_DISPATCH, attributes->typekind);
    // Only these two flags are compared; any other flags the type carries are masked off.
    const WORD flags = TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE;
    EXPECT_EQ(flags, attributes->wTypeFlags & flags);
    dispatch->ReleaseTypeAttr(attributes);
    EXPECT_EQ(L"IOrrinetObj Interface", DocString(dispatch, -1));

    // The vtable view: IDispatch's seven slots, then the members.
    HREFTYPE vtableRef = 0;
    // Index -1 on a dual interface's dispatch type info yields its vtable interface, whose
    // function descriptions carry vtable offsets.
    ASSERT_EQ(S_OK, dispatch->GetRefTypeOfImplType(-1, &vtableRef));
    ITypeInfo* vtable = nullptr;
    ASSERT_EQ(S_OK, dispatch->GetRefTypeInfo(vtableRef, &vtable));
    const struct {
        const wchar_t* name;
        MEMBERID id;
        INVOKEKIND kind;
        const wchar_t* help;
    } members[] = {
        {L"BackColor", -501, INVOKE_PROPERTYPUT, L""},
        {L"BackColor", -501, INVOKE_PROPERTYGET, L""},
        {L"ForeColor", -513, INVOKE_PROPERTYPUT, L""},
        {L"ForeColor", -513, INVOKE_PROPERTYGET, L""},
        {L"Text", -517, INVOKE_PROPERTYPUT, L""},
        {L"Text", -517, INVOKE_PROPERTYGET, L""},
        {L"Picture", -523, INVOKE_PROPERTYGET, L"property Picture"},
        {L"SizeID", 1, INVOKE_PROPERTYGET, L"property SizeID"},
        {L"SizeID", 1, INVOKE_PROPERTYPUT, L"property SizeID"},
        {L"TargetDPI", 2, INVOKE_PROPERTYGET, L"property TargetDPI"},
        {L"TargetDPI", 2, INVOKE_PROPERTYPUT, L"property TargetDPI"},
        {L"GetActualSizeID", 3, INVOKE_FUNC, L"method GetActualSizeID"},
        {L"CopyToClipboard", 4, INVOKE_FUNC, L"method CopyToClipboard"},
        {L"ExportImageRaster", 5, INVOKE_FUNC, L"method ExportImageRaster"},
        {L"ExportImageVector", 6, INVOKE_FUNC, L"method ExportImageVector"},
        {L"ModuleWidth", 10, INVOKE_PROPERTYGET, L"property ModuleWidth"},
        {L"ModuleWidth", 10, INVOKE_PROPERTYPUT, L"property ModuleWidth"},
    };
    TYPEATTR* vtableAttributes = nullptr;
    vtable->GetTypeAttr(&vtableAttributes);
    EXPECT_EQ(TKIND_INTERFACE, vtableAttributes->typekind);
    EXPECT_TRUE((vtableAttributes->wTypeFlags & TYPEFLAG_FOLEAUTOMATION) != 0);
    // The count must match exactly and rows are read by index. Adding a method therefore means
    // adding a row at its slot, including the put-before-get order of the first three properties.
    ASSERT_EQ(std::size(members), vtableAttributes->cFuncs);
    vtable->ReleaseTypeAttr(vtableAttributes);
    // Only Text, memid -517, may carry the three binding flags; every other member must carry none
    // of them.
    const WORD textFlags = FUNCFLAG_FBINDABLE | FUNCFLAG_FREQUESTEDIT | FUNCFLAG_FDEFAULTBIND;
    for (UINT i = 0; i < std::size(members); ++i) {
        FUNCDESC* function = nullptr;
        ASSERT_EQ(S_OK, vtable->GetFuncDesc(i, &function));
        BSTR name = nullptr;
        UINT count = 0;
        vtable->GetNames(function->memid, &name, 1, &count);
        EXPECT_STREQ(members[i].name, name) << i;
        SysFreeString(name);
        EXPECT_EQ(members[i].id, function->memid) << i;
        EXPECT_EQ(members[i].kind, function->invkind) << i;
        // The offset is the index plus the seven IDispatch slots, times the pointer size. On
        // 64-bit, BackColor's put is at 56, and ModuleWidth's put, index 16, is at 184.
        EXPECT_EQ(static_cast<SHORT>((7 + i) * sizeof(void*)), function->oVft) << i;
        const bool text = members[i].id == -517;
        EXPECT_EQ(text ? textFlags : 0, function->wFuncFlags & textFlags) << i;
        vtable->ReleaseFuncDesc(function);
        // Help strings are looked up by member id, so the get and put of one property share one
        // string.
        EXPECT_EQ(members[i].help, DocString(vtable, members[i].id)) << i;
    }

    // Direction flags of the methods' parameters: only those the IDL marks [in] carry one.
    const struct {
        // Indexes into the vtable functions listed above: 11 is GetActualSizeID, 13
        // ExportImageRaster, 14 ExportImageVector.
        UINT slot;
        std::vector<USHORT> flags;
    } parameters[] = {
        {11, {0}},
        {13, {PARAMFLAG_FIN, 0, 0}},
        {14, {PARAMFLAG_FIN, PARAMFLAG_FIN}},
    };
    for (const auto& p : parameters) {
        FUNCDESC* function = nullptr;
        ASSERT_EQ(S_OK, vtable->GetFuncDesc(p.slot, &function));
        // The parameter count is asserted first, so the inner loop never reads past the parameter
        // array.
        ASSERT_EQ(p.flags.size(), static_cast<std::size_t>(function->cParams)) << p.slot;
        for (std::size_t i = 0; i < p.flags.size(); ++i) {
            const USHORT direction = function->lprgelemdescParam[i].paramdesc.wParamFlags &
                                     (PARAMFLAG_FIN | PARAMFLAG_FOUT);
            EXPECT_EQ(p.flags[i], direction) << p.slot << " " << i;
        }
        vtable->ReleaseFuncDesc(function);
    }
    vtable->Release();
    dispatch->Release();
}

// The event interface must be an empty dispinterface. The coclass must be a creatable control that
// lists exactly two interfaces.
TEST_F(TypeLibraryTest, EventsHaveNoMembersAndTheCoclassIsACreatableControl) {
    ITypeInfo* events = Info(DIID__IOrrinetObjEvents);
    TYPEATTR* attributes = nullptr;
    events->GetTypeAttr(&attributes);
    EXPECT_EQ(TKIND_DISPATCH, attributes->typekind);
    EXPECT_EQ(0, attributes->cFuncs);
    EXPECT_EQ(0, attributes->cVars);
    events->ReleaseTypeAttr(attributes);
    EXPECT_EQ(L"_IOrrinetObjEvents Interface", DocString(events, -1));
    events->Release();

    ITypeInfo* coclass = Info(CLSID_OrrinetObj);
    coclass->GetTypeAttr(&attributes);
    EXPECT_EQ(TKIND_COCLASS, attributes->typekind);
    const WORD flags = TYPEFLAG_FCONTROL | TYPEFLAG_FCANCREATE;
    EXPECT_EQ(flags, attributes->wTypeFlags & flags);
    ASSERT_EQ(2, attributes->cImplTypes);
    coclass->ReleaseTypeAttr(attributes);
    EXPECT_EQ(L"Veltrin Orrinet", DocString(coclass, -1));
    const struct {
        const GUID* iid;
        INT flags;
    } implemented[] = {
        {&IID_IOrrinetObj, IMPLTYPEFLAG_FDEFAULT},
        {&DIID__IOrrinetObjEvents, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE},
    };
    // Implemented types are read at indexes 0 and 1, so the interface must come first and the
    // event source second.
    for (UINT i = 0; i < 2; ++i) {
        INT flagsFound = 0;
        coclass->GetImplTypeFlags(i, &flagsFound);
        EXPECT_EQ(implemented[i].flags, flagsFound) << i;
        HREFTYPE ref = 0;
        coclass->GetRefTypeOfImplType(i, &ref);
        ITypeInfo* referenced = nullptr;
        ASSERT_EQ(S_OK, coclass->GetRefTypeInfo(ref, &referenced));
        TYPEATTR* referencedAttributes = nullptr;
        referenced->GetTypeAttr(&referencedAttributes);
        EXPECT_TRUE(IsEqualGUID(*implemented[i].iid, referencedAttributes->guid)) << i;
        referenced->ReleaseTypeAttr(referencedAttributes);
        referenced->Release();
    }
    coclass->Release();
}

TEST(Resources, NameBitmapAndVersion) {
    HMODULE library = LoadLibraryW(L"Orrinet.dll");
    wchar_t name[32] = {};
    // LoadStringW returns the character count without the NUL, seven for the name checked below.
    EXPECT_EQ(7, LoadStringW(library, 100, name, 32));
    EXPECT_STREQ(L"Orrinet", name);

    // Type 2 is RT_BITMAP. A bitmap resource begins with its BITMAPINFOHEADER, so the locked data
    // is read as one.
    HRSRC bitmap = FindResourceW(library, MAKEINTRESOURCEW(102), MAKEINTRESOURCEW(2));
    ASSERT_NE(nullptr, bitmap);
    const auto* header =
        static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(library, bitmap)));
    EXPECT_EQ(16, header->biWidth);
    EXPECT_EQ(16, header->biHeight);
    EXPECT_EQ(4, header->biBitCount);
    EXPECT_NE(nullptr, FindResourceW(library, MAKEINTRESOURCEW(101), L"REGISTRY"));
    EXPECT_NE(nullptr, FindResourceW(library, MAKEINTRESOURCEW(103), L"REGISTRY"));

    const std::wstring path = LibraryPath();
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
    std::vector<unsigned char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(MAKELONG(0, 1), fixed->dwFileVersionMS);
    EXPECT_EQ(MAKELONG(1, 0), fixed->dwFileVersionLS);
    // The fixed product version must equal the fixed file version, even though their string forms
    // below differ.
    EXPECT_EQ(fixed->dwFileVersionMS, fixed->dwProductVersionMS);
    EXPECT_EQ(fixed->dwFileVersionLS, fixed->dwProductVersionLS);
    const struct {
        const wchar_t* key;
        const wchar_t* value;
    } strings[] = {
        {L"FileVersion", L"5,2,0,9804"},
        {L"ProductVersion", L"5,2,2,7"},
        {L"PrivateBuild", L"9804"},
        {L"InternalName", L"Orrinet.dll"},
        {L"OriginalFilename", L"Orrinet.dll"},
    };
    for (const auto& s : strings) {
        // 040904E4 names language 0x0409 with code page 0x04E4 (1252). A string table under any
        // other language or code page makes every query fail.
        const std::wstring query = std::wstring(L"\\StringFileInfo\\040904E4\\") + s.key;
        wchar_t* value = nullptr;
        ASSERT_TRUE(
            VerQueryValueW(info.data(), query.c_str(), reinterpret_cast<void**>(&value), &length))
            << s.key;
        EXPECT_STREQ(s.value, value) << s.key;
    }
}
