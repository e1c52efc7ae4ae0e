// The control's helpers below its COM surface: the stored text's way back to UTF-16, the
// module size and the output colours.
#include "ModuleSize.h"
#include "OutputColours.h"
#include "StoredText.h"

#include <gtest/gtest.h>

#include <string>

TEST(NarrowToWide, DecodesMarkedUtf8AndWidensAnythingElse) {
    const struct {
        std::string bytes;
        std::wstring text;
    } cases[] = {
        {"\xC4", L"\u00C4"},
        {"AB", L"AB"},
        {"\xEF\xBB\xBF\xE2\x82\xAC", L"\u20AC"},
        {"\xEF\xBB\xBF\xF0\x9F\x98\x80", L"\U0001F600"},
        {"\xEF\xBB\xBF", L""},
        {"\xEF\xBB", L"\u00EF\u00BB"},
        // A sequence cut short at the end is completed with zero bits, not from past the bytes.
        {"\xEF\xBB\xBF"
         "A\xE2\x82",
         L"A\u2080"},
        {"\xEF\xBB\xBF"
         "A\xF0",
         std::wstring(L"A") + L'\0'},
        // A trail byte alone stands for itself.
        {"\xEF\xBB\xBF\x80", L"\u0080"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.text, orrinet::NarrowToWide(c.bytes));
    }
}

TEST(ModuleSize, HundredthsOfAMillimetreFromTheMeasurementString) {
    const struct {
        const char* width;
        bool accepted;
        float size;
        int truncated;
    } cases[] = {
        {"20 mils", true, 50.8f, 50},
        {"0.5 mm", true, 50.0f, 50},
        {"1 in", true, 2540.0f, 2540},
        {"-3 cm", true, -3000.0f, -3000},
        {"abc", false, 0, 50},
        {"99999999 in", false, 0, 50},
        {"845000 cm", true, 845000000.0f, 845000000},
        {"8460000 cm", false, 0, 50},
    };
    for (const auto& c : cases) {
        const auto size = orrinet::ModuleSizeOf(c.width);
        EXPECT_EQ(c.accepted, size.has_value()) << c.width;
        if (size) {
            EXPECT_FLOAT_EQ(c.size, *size) << c.width;
        }
        EXPECT_EQ(c.truncated, orrinet::TruncatedModuleSize(c.width)) << c.width;
    }
}

TEST(OutputColours, TranslatedForDevicesAndSwappedForWriters) {
    const orrinet::OutputColours red = orrinet::TranslateOutputColours(0x0000FF, 0xFFFFFF);
    EXPECT_EQ(0x0000FFu, red.fore);
    EXPECT_EQ(0xFF0000u, red.foreRgb);
    EXPECT_EQ(0xFFFFFFu, red.backRgb);

    const orrinet::OutputColours system =
        orrinet::TranslateOutputColours(0x80000000 | COLOR_WINDOWTEXT, 0x80000000 | COLOR_WINDOW);
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), system.fore);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), system.back);

    // A value OleTranslateColor refuses falls back to black on white.
    const orrinet::OutputColours refused = orrinet::TranslateOutputColours(0x7F000000, 0x7F000000);
    EXPECT_EQ(0u, refused.fore);
    EXPECT_EQ(0xFFFFFFu, refused.back);
}
