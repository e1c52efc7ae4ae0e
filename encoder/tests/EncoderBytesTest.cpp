/*
 * Checks toEncoderBytes, which turns a NUL-terminated 16-bit WCHAR text into the byte string given
 * to the encoder. In these cases, text whose units are all at most 0xFF becomes one byte per unit.
 * Once any unit is above 0xFF, the whole text becomes UTF-8 behind the mark EF BB BF. Text and
 * Convert build the input from plain unit lists, so each table row holds just the units and the
 * expected bytes.
 */
#include "tilvane2/EncoderBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using tilvane2::toEncoderBytes;

namespace {

using Units = std::vector<std::uint16_t>;
using Bytes = std::vector<std::uint8_t>;

const Bytes kMark = {0xEF, 0xBB, 0xBF};

// The units as a NUL-terminated WCHAR text (char16_t or wchar_t, both 16-bit).
std::basic_string<WCHAR> Text(const Units& units) {
    std::basic_string<WCHAR> text;
    for (std::uint16_t u : units) {
        text.push_back(static_cast<WCHAR>(u));
    }
    return text;
}

Bytes Convert(const Units& units) {
    const std::string out = toEncoderBytes(Text(units).c_str());
    return {out.begin(), out.end()};
}

Bytes WithMark(const Bytes& utf8) {
    Bytes out = kMark;
    out.insert(out.end(), utf8.begin(), utf8.end());
    return out;
}

struct Case {
    const char* name;
    Units units;
    Bytes expected;
};

// PrintTo and CaseName give gtest the row name for failure messages and test names.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

class EncoderBytes : public testing::TestWithParam<Case> {};

TEST_P(EncoderBytes, ConvertsText) {
    EXPECT_EQ(Convert(GetParam().units), GetParam().expected);
}

const Case kLatin1Cases[] = {
    {"Empty", {}, {}},
    {"Ascii", {0x41, 0x42}, {0x41, 0x42}},
    {"LowestUnit", {0x0001}, {0x01}},
    {"EAcute", {0x00E9}, {0xE9}},
    {"HighestLatin1Unit", {0x00FF}, {0xFF}},
};
INSTANTIATE_TEST_SUITE_P(Latin1, EncoderBytes, testing::ValuesIn(kLatin1Cases), CaseName);

// A lead unit 0xD800 to 0xDBFF is combined with whatever unit follows it as
// 0x10000+((lead-0xD800)<<10)+(next-0xDC00). So D800, 0041 gives 0x2441, written E2 91 81, and
// D800, D800 gives 0xFC00, written EF B0 80. A lead with nothing after it, and a lone trail unit,
// are each written as the three-byte form of their own value.
const Case kUtf8Cases[] = {
    {"FirstUnitAboveLatin1", {0x0100}, WithMark({0xC4, 0x80})},
    {"OneWideUnitSwitchesAll", {0x00E9, 0x20AC}, WithMark({0xC3, 0xA9, 0xE2, 0x82, 0xAC})},
    {"AsciiStaysOneByte", {0x41, 0x0800}, WithMark({0x41, 0xE0, 0xA0, 0x80})},
    {"SurrogatePair", {0xD83D, 0xDE00}, WithMark({0xF0, 0x9F, 0x98, 0x80})},
    {"HighestPair", {0xDBFF, 0xDFFF}, WithMark({0xF4, 0x8F, 0xBF, 0xBF})},
    {"LoneTrailSurrogate", {0xDC00}, WithMark({0xED, 0xB0, 0x80})},
    {"LeadTakesAnyPartner", {0xD800, 0x0041}, WithMark({0xE2, 0x91, 0x81})},
    {"LeadTakesLeadAsPartner", {0xD800, 0xD800}, WithMark({0xEF, 0xB0, 0x80})},
    {"LastUnitLoneLead", {0x41, 0xD800}, WithMark({0x41, 0xED, 0xA0, 0x80})},
    {"OnlyUnitLoneLead", {0xDBFF}, WithMark({0xED, 0xAF, 0xBF})},
    {"PairThenLoneLead", {0xD800, 0xD800, 0xD801}, WithMark({0xEF, 0xB0, 0x80, 0xED, 0xA0, 0x81})},
    {"HighestUnit", {0xFFFF}, WithMark({0xEF, 0xBF, 0xBF})},
};
INSTANTIATE_TEST_SUITE_P(Utf8, EncoderBytes, testing::ValuesIn(kUtf8Cases), CaseName);

TEST(EncoderBytesText, EndsAtFirstZeroUnit) {
    // The unit after the zero would switch the text to UTF-8 if it were looked at.
    const WCHAR text[] = {0x41, 0, 0x20AC, 0};
    EXPECT_EQ(toEncoderBytes(text), "A");
    const WCHAR startsWithZero[] = {0, 0x41, 0};
    EXPECT_EQ(toEncoderBytes(startsWithZero), "");
}

TEST(EncoderBytesText, NullTextIsEmpty) {
    EXPECT_EQ(toEncoderBytes(nullptr), "");
}

// Runs every unit from 1 to 0xFFFF through one call, lone surrogates and the unpaired last lead
// included. No output byte may be zero, and the output starts with the mark because units above
// 0xFF are present.
TEST(EncoderBytesText, ResultHoldsNoZeroByte) {
    Units units;
    for (std::uint32_t u = 1; u <= 0xFFFF; ++u) {
        units.push_back(static_cast<std::uint16_t>(u));
    }
    const std::string out = toEncoderBytes(Text(units).c_str());
    EXPECT_EQ(out.find('\0'), std::string::npos);
    EXPECT_EQ(out.compare(0, 3, "\xEF\xBB\xBF"), 0);
}

} // namespace
