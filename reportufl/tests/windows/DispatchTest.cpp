// The user-function object's IUnknown and IDispatch sides, where a script cannot reach.
#include "ServerFixture.h"

#include <gtest/gtest.h>

namespace hesperline_test {
namespace {

// Each test loads the library afresh and takes one object straight from its class factory.
class Dispatch : public ::testing::Test {
protected:
    // The ASSERT ends the test before its body runs when no object was made, so no test calls
    // through a null object.
    void SetUp() override { ASSERT_EQ(server.NewObject(object), S_OK); }
    // Declared before object, so it is destroyed after it: the object's last Release runs while
    // the library is still loaded.
    Server server;
    Ref<IGlyphwell4CR> object;
};

TEST_F(Dispatch, QueryInterfaceOffersIUnknownIDispatchAndItsOwnInterface) {
    struct Case {
        const char* what;
        const IID& iid;
        HRESULT expected;
    };
    const Case cases[] = {
        {"IUnknown", IID_IUnknown, S_OK},
        {"IDispatch", IID_IDispatch, S_OK},
        {"IGlyphwell4CR", IID_IGlyphwell4CR, S_OK},
        {"IClassFactory", IID_IClassFactory, E_NOINTERFACE},
        {"ITypeInfo", IID_ITypeInfo, E_NOINTERFACE},
    };
    for (const Case& c : cases) {
        // Seeded with a non-null value so that a refused QueryInterface is seen to write null, not
        // merely leave the pointer as it was.
        void* out = reinterpret_cast<void*>(0x1234);
        EXPECT_EQ(object->QueryInterface(c.iid, &out), c.expected) << c.what;
        if (c.expected == S_OK) {
            // All three accepted interfaces come back as the object's own pointer. The Release
            // gives back the reference that QueryInterface added.
            EXPECT_EQ(out, static_cast<void*>(object.p)) << c.what;
            static_cast<IUnknown*>(out)->Release();
        } else {
            EXPECT_EQ(out, nullptr) << c.what;
        }
    }
    // A null out pointer is answered with E_POINTER.
    EXPECT_EQ(object->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
}

TEST_F(Dispatch, HandsOutOnlyTypeInfoZero) {
    UINT count = 0;
    EXPECT_EQ(object->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 1u);

    Ref<ITypeInfo> info;
    // An index past the single type info is refused with E_POINTER, and the out pointer stays
    // null.
    EXPECT_EQ(object->GetTypeInfo(1, LOCALE_USER_DEFAULT, &info.p), E_POINTER);
    EXPECT_EQ(info.p, nullptr);
    ASSERT_EQ(object->GetTypeInfo(0, LOCALE_USER_DEFAULT, &info.p), S_OK);
    TYPEATTR* type = nullptr;
    ASSERT_EQ(info->GetTypeAttr(&type), S_OK);
    // The one type info handed out describes the object's own interface.
    EXPECT_TRUE(IsEqualGUID(type->guid, IID_IGlyphwell4CR));
    info->ReleaseTypeAttr(type);
}

TEST_F(Dispatch, NamesMapToTheirDispids) {
    struct Name {
        const wchar_t* name;
        DISPID id;
    };
    // The dispids are not consecutive: DataMatrixEncodeSet_RAS sits at 61 while the others run
    // from 4 to 7.
    const Name names[] = {
        {L"UFErrorText", 4},         {L"UFPrefixFunctions", 5},        {L"DataMatrixEncodeSet", 6},
        {L"DataMatrixEncodeGet", 7}, {L"DataMatrixEncodeSet_RAS", 61},
    };
    for (const Name& n : names) {
        LPOLESTR name = const_cast<LPOLESTR>(n.name);
        DISPID id = DISPID_UNKNOWN;
        EXPECT_EQ(object->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id), S_OK)
            << n.name;
        EXPECT_EQ(id, n.id) << n.name;
    }
}

TEST_F(Dispatch, RefusesAnInterfaceOtherThanIidNull) {
    LPOLESTR name = const_cast<LPOLESTR>(L"UFPrefixFunctions");
    DISPID id = DISPID_UNKNOWN;
    EXPECT_EQ(object->GetIDsOfNames(IID_IGlyphwell4CR, &name, 1, LOCALE_USER_DEFAULT, &id),
              DISP_E_UNKNOWNINTERFACE);

    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    VARIANT result;
    VariantInit(&result);
    EXPECT_EQ(object->Invoke(5, IID_IUnknown, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none,
                             &result, nullptr, nullptr),
              DISP_E_UNKNOWNINTERFACE);
    // The refused Invoke leaves the result VARIANT as VariantInit made it.
    EXPECT_EQ(V_VT(&result), VT_EMPTY);
    // The same call with IID_NULL is served.
    EXPECT_EQ(object->Invoke(5, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &result,
                             nullptr, nullptr),
              S_OK);
    // Dispid 5 is UFPrefixFunctions, as the name table shows; its property get answers a VT_BOOL
    // false.
    EXPECT_EQ(V_VT(&result), VT_BOOL);
    EXPECT_EQ(V_BOOL(&result), VARIANT_FALSE);
}

} // namespace
} // namespace hesperline_test
