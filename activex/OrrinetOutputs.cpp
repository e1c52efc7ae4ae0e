// The members of IOrrinetObj that hand the symbol out as a picture, on the clipboard or as a
// file come with the drawing code; until then they answer E_NOTIMPL.
#include "OrrinetObj.h"

STDMETHODIMP COrrinetObj::get_Picture(IPictureDisp** picture) {
    if (picture == nullptr) {
        return E_POINTER;
    }
    *picture = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP COrrinetObj::CopyToClipboard() {
    return E_NOTIMPL;
}

STDMETHODIMP COrrinetObj::ExportImageRaster(BSTR, LONG, LONG) {
    return E_NOTIMPL;
}

STDMETHODIMP COrrinetObj::ExportImageVector(BSTR, LONG) {
    return E_NOTIMPL;
}
