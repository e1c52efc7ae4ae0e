/*
 * Builds the control's property table. Each entry pairs a property name with its kind, dispatch
 * identifier and variant type, and, for the two colours only, the colour property page.
 */
#include "OrrinetObj.h"

#include <olectl.h>

namespace {

// The stock colour page.
constexpr CLSID kColourPage = {
    0x7EBDAAE1, 0x8120, 0x11CF, {0x89, 0x9F, 0x00, 0xAA, 0x00, 0x68, 0x8B, 0x10}};

} // namespace

const framework::PropertyMap& COrrinetObj::Properties() {
    using framework::PropertyKind;
    // A function-local static is built once, on the first call, and every later call returns the
    // same table by reference.
    static const framework::PropertyMap map = {{
        {L"_cx", PropertyKind::ExtentWidth, 0, VT_EMPTY, nullptr},
        {L"_cy", PropertyKind::ExtentHeight, 0, VT_EMPTY, nullptr},
        {L"BackColor", PropertyKind::Dispatch, DISPID_BACKCOLOR, VT_UI4, &kColourPage},
        {L"ForeColor", PropertyKind::Dispatch, DISPID_FORECOLOR, VT_UI4, &kColourPage},
        {L"Text", PropertyKind::Dispatch, DISPID_TEXT, VT_BSTR, nullptr},
        {L"SizeID", PropertyKind::Dispatch, 1, VT_I4, nullptr},
        {L"TargetDPI", PropertyKind::Dispatch, 2, VT_I4, nullptr},
        {L"ModuleWidth", PropertyKind::Dispatch, 10, VT_BSTR, nullptr},
    }};
    return map;
}
