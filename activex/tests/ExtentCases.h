// Module sizes on both sides of the largest symbol a context's coordinates can hold, and the
// check of a drawn picture against them: the pixels round the centre of the drawn symbol show
// its four centre modules, or nothing at all was painted.
#pragma once

#include "Captures.h"
#include "OutputFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

struct ExtentCase {
    const char* name;
    const char* text;
    LONG sizeId; // 0: 10 x 10, 23: 144 x 144, which the text must fill
    const wchar_t* moduleWidth;
    bool drawn; // false: refused, nothing painted
};

inline std::ostream& operator<<(std::ostream& out, const ExtentCase& c) {
    return out << c.name;
}

inline constexpr LONG kExtentDpi = 96;
inline constexpr OLE_COLOR kGreenOle = 0x00FF00;
inline constexpr std::uint32_t kGreen = 0x00FF00;
inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr char kText144[] = "Orrinet 14";
inline constexpr char kText10[] = "1234";

// At 96 dpi, cols x step passes 2^31 - 1 between each drawn size and the next refused one.
inline constexpr ExtentCase kCoordinateCases[] = {
    {"Size144At149000mm", kText144, 23, L"149000 mm", true},
    {"Size144At150000mm", kText144, 23, L"150000 mm", false},
    {"Size144At160000mm", kText144, 23, L"160000 mm", false},
    {"Size144At200000mm", kText144, 23, L"200000 mm", false},
    {"Size10At2100000mm", kText10, 0, L"2100000 mm", true},
    {"Size10At3000000mm", kText10, 0, L"3000000 mm", false},
    {"Size10At21000000mm", kText10, 0, L"21000000 mm", false},
};

// Puts the case's text, size, module width and 96 dpi, with green light modules, so that a light
// module is told apart from a pixel nothing was painted on.
template <class Control> void PutExtentCase(Control* control, const ExtentCase& c) {
    const std::string narrow(c.text);
    Bstr text(std::wstring(narrow.begin(), narrow.end()).c_str());
    ASSERT_EQ(S_OK, control->put_Text(text.get()));
    ASSERT_EQ(S_OK, control->put_SizeID(c.sizeId));
    LONG actual = -1;
    ASSERT_EQ(S_OK, control->GetActualSizeID(&actual));
    ASSERT_EQ(c.sizeId, actual);
    ASSERT_EQ(S_OK, control->put_TargetDPI(kExtentDpi));
    ASSERT_EQ(S_OK, control->put_BackColor(kGreenOle));
    Bstr width(c.moduleWidth);
    ASSERT_EQ(S_OK, control->put_ModuleWidth(width.get()));
}

// The four modules that meet at the centre of an even-sided symbol, drawn centred on the
// pixel (x, y), black and green, read a few pixels off the centre in each quadrant.
inline void ExpectCentreModules(const MemoryPicture& picture, int x, int y,
                                const tilvane2::ModuleMatrix& m) {
    constexpr int kOffset = 4;
    bool someDark = false;
    bool someLight = false;
    for (int dr : {-1, 0}) {
        for (int dc : {-1, 0}) {
            const int r = m.rows / 2 + dr;
            const int c = m.cols / 2 + dc;
            const bool dark = m.modules[static_cast<std::size_t>(r) * m.cols + c] != 0;
            someDark |= dark;
            someLight |= !dark;
            const int px = dc < 0 ? x - kOffset : x + kOffset;
            const int py = dr < 0 ? y - kOffset : y + kOffset;
            EXPECT_EQ(dark ? kBlack : kGreen, picture.At(px, py))
                << "module (" << r << ", " << c << ") at pixel (" << px << ", " << py << ")";
        }
    }
    EXPECT_TRUE(someDark && someLight) << "the centre modules do not tell the colours apart";
}

inline void ExpectNothingPainted(const MemoryPicture& picture) {
    const RECT box = picture.DarkBounds();
    EXPECT_TRUE(box.left >= box.right && box.top >= box.bottom)
        << "painted from (" << box.left << ", " << box.top << ") to (" << box.right << ", "
        << box.bottom << ")";
}
