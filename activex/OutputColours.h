// The control's colours in the two forms its outputs take: a COLORREF (0x00BBGGRR) for
// painting on a device context, and 0x00RRGGBB for the metafile maker and the file writers.
#pragma once

#include <ocidl.h>
#include <windows.h>

namespace orrinet {

struct OutputColours {
    COLORREF fore;
    COLORREF back;
    unsigned foreRgb;
    unsigned backRgb;
};

// System colours become the current system colour. A value OleTranslateColor refuses draws in
// the property's default colour: black modules on white.
OutputColours TranslateOutputColours(OLE_COLOR fore, OLE_COLOR back);

// Exchanges the red and blue bytes.
unsigned SwapRedBlue(COLORREF colour);

} // namespace orrinet
