/*
 * Table-driven checks of parseLength and convertLength. Each parse case gives a text with the
 * return value, number and unit it must yield. Failing cases still expect the leading number,
 * since parseLength writes it before trying any pattern. Conversion cases compare with
 * EXPECT_FLOAT_EQ, and a round-trip test runs every ordered pair of the six real units through
 * both directions. One test changes LC_NUMERIC and sets it back before its checks.
 */
#include "units/Length.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

struct ParseCase {
    const char* text;
    bool parsed;
    float value;
    LengthUnit unit;
};

// The failing cases come from regex_match needing the whole trimmed text. "inches", "millimeter"
// and a trailing "5" are not unit words, and only spaces may separate number and unit. "5." lacks
// digits after the point, and no pattern takes an exponent, though from_chars still reads 1e3 as
// 1000.
const ParseCase kParseCases[] = {
    {"20 mils", true, 20.0f, LengthUnit::Mils},
    {"20 mil", true, 20.0f, LengthUnit::Mils},
    {"  0.5in ", true, 0.5f, LengthUnit::Inch},
    {"20", true, 20.0f, LengthUnit::Mils},
    {"20MM", true, 20.0f, LengthUnit::Millimetre},
    {"20 mm", true, 20.0f, LengthUnit::Millimetre},
    {"20    milimeter", true, 20.0f, LengthUnit::Millimetre},
    {"1.5 high metric", true, 1.5f, LengthUnit::Himetric},
    {"1.5 HiMetric", true, 1.5f, LengthUnit::Himetric},
    {"12 points", true, 12.0f, LengthUnit::Point},
    {"12 point", true, 12.0f, LengthUnit::Point},
    {"12 pt", true, 12.0f, LengthUnit::Point},
    {"2 centimeter", true, 2.0f, LengthUnit::Centimetre},
    {"-3 cm", true, -3.0f, LengthUnit::Centimetre},
    {"+4 inch", true, 4.0f, LengthUnit::Inch},
    {".5 in", true, 0.5f, LengthUnit::Inch},
    {"20 inches", false, 20.0f, LengthUnit::None},
    {"20 millimeter", false, 20.0f, LengthUnit::None},
    {"5.", false, 5.0f, LengthUnit::None},
    {"", false, 0.0f, LengthUnit::None},
    {"   ", false, 0.0f, LengthUnit::None},
    {"abc", false, 0.0f, LengthUnit::None},
    {"1e3 mils", false, 1000.0f, LengthUnit::None},
    {"20\tmils", false, 20.0f, LengthUnit::None},
    {"20 mils 5", false, 20.0f, LengthUnit::None},
    {"+-5 mm", false, 0.0f, LengthUnit::None},
};

TEST(ParseLength, ReadsNumberAndUnit) {
    for (const ParseCase& c : kParseCases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        // -1 appears in no case, so every case proves the value output was written.
        float value = -1.0f;
        LengthUnit unit = LengthUnit::Inch;
        EXPECT_EQ(parseLength(c.text, &value, &unit), c.parsed);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(unit, c.unit);
    }
}

TEST(ParseLength, NullTextReadsAsEmpty) {
    float value = -1.0f;
    LengthUnit unit = LengthUnit::Mils;
    EXPECT_FALSE(parseLength(nullptr, &value, &unit));
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(unit, LengthUnit::None);
}

// A program that follows the user's locale must still read '.' as the decimal point.
TEST(ParseLength, DecimalPointDoesNotFollowTheLocale) {
    // Copied into a string because a later setlocale call may overwrite the text the returned
    // pointer shows.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // Tries a POSIX locale name, then a Windows one; if neither exists the locale stays unchanged
    // and the test is skipped.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
        std::setlocale(LC_NUMERIC, "German_Germany.1252") == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    }
    float value = 0.0f;
    LengthUnit unit = LengthUnit::None;
    const bool parsed = parseLength("0.5 mm", &value, &unit);
    // Restored before the checks so later tests run under the original locale.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_TRUE(parsed);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

struct ConversionCase {
    float value;
    LengthUnit from;
    LengthUnit to;
    float expected;
};

// 10 points × 35.27778 gives 352.7778. The last two rows cast 42 and -1 to values outside the
// enum, which find no row and return 7 unchanged.
const ConversionCase kConversionCases[] = {
    {20.0f, LengthUnit::Mils, LengthUnit::Himetric, 50.8f},
    {1.0f, LengthUnit::Inch, LengthUnit::Himetric, 2540.0f},
    {10.0f, LengthUnit::Point, LengthUnit::Himetric, 352.7778f},
    {20.0f, LengthUnit::Mils, LengthUnit::Centimetre, 0.0508f},
    {1.0f, LengthUnit::Himetric, LengthUnit::Mils, 0.39370078f},
    {0.5f, LengthUnit::Millimetre, LengthUnit::Himetric, 50.0f},
    {3.0f, LengthUnit::Centimetre, LengthUnit::Millimetre, 30.0f},
    {72.0f, LengthUnit::Point, LengthUnit::Inch, 1.0f},
    {7.0f, LengthUnit::None, LengthUnit::Himetric, 7.0f},
    {7.0f, LengthUnit::Point, LengthUnit::Point, 7.0f},
    {7.0f, LengthUnit::Mils, LengthUnit::None, 7.0f},
    {7.0f, LengthUnit::Mils, static_cast<LengthUnit>(42), 7.0f},
    {7.0f, static_cast<LengthUnit>(-1), LengthUnit::Inch, 7.0f},
};

TEST(ConvertLength, MultipliesByTheFactorOfThePair) {
    for (const ConversionCase& c : kConversionCases) {
        // Units are cast to int because a scoped enum has no stream operator of its own.
        SCOPED_TRACE(testing::Message() << c.value << " from " << static_cast<int>(c.from) << " to "
                                        << static_cast<int>(c.to));
        EXPECT_FLOAT_EQ(convertLength(c.value, c.from, c.to), c.expected);
    }
}

// A factor and the factor of the opposite pair multiply to 1 within single precision.
TEST(ConvertLength, OppositePairsUndoEachOther) {
    // 0 to 5 are the six real units; same-unit pairs give 1 back directly.
    for (int from = 0; from < 6; ++from) {
        for (int to = 0; to < 6; ++to) {
            const auto a = static_cast<LengthUnit>(from);
            const auto b = static_cast<LengthUnit>(to);
            SCOPED_TRACE(testing::Message() << from << " and " << to);
            EXPECT_NEAR(convertLength(convertLength(1.0f, a, b), b, a), 1.0f, 1e-6f);
        }
    }
}

} // namespace
