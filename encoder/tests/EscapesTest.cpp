/*
 * Checks PreprocessEscapes, which reads raw bytes, turns tilde escapes into input entries and
 * collects leading control codewords into a separate header. The Preprocess helper hands it
 * buffers of the maximum sizes and trims them to the counts it writes, while Raw and Bytes build
 * expected entry lists. One table covers accepted escapes with their entries and header, a second
 * covers the structured append errors, and the last tests cover the entry limit and a negative
 * length.
 */
#include "tilvane2/dmtxencode/Escapes.h"
#include "tilvane2/dmtxencode/ErrorCodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tilvane2::dmtxencode;

namespace {

struct Preprocessed {
    HRESULT status;
    std::vector<InputEntry> entries;
    std::vector<std::uint8_t> header;
};

Preprocessed Preprocess(const std::string& data) {
    std::vector<InputEntry> entries(kMaxInputEntries);
    std::vector<std::uint8_t> header(kMaxHeaderCodewords);
    // Both counts start at -1, and the vectors are trimmed to whatever counts the call writes.
    int entryCount = -1;
    int headerCount = -1;
    const HRESULT status = PreprocessEscapes(reinterpret_cast<const std::uint8_t*>(data.data()),
                                             static_cast<int>(data.size()), entries.data(),
                                             &entryCount, header.data(), &headerCount);
    entries.resize(entryCount);
    header.resize(headerCount);
    return {status, entries, header};
}

// Wraps each codeword as a raw entry, the form an ECI escape produces.
std::vector<InputEntry> Raw(std::initializer_list<int> codewords) {
    std::vector<InputEntry> out;
    for (int c : codewords) {
        out.push_back(RawCodewordEntry(static_cast<std::uint8_t>(c)));
    }
    return out;
}

std::vector<InputEntry> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

struct EscapeCase {
    std::string data;
    std::vector<InputEntry> entries;
    std::vector<std::uint8_t> header;
};

std::ostream& operator<<(std::ostream& os, const EscapeCase& c) {
    return os << "'" << c.data << "'";
}

} // namespace

class EscapeEntries : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeEntries, GiveEntriesAndHeader) {
    const EscapeCase& c = GetParam();
    const Preprocessed p = Preprocess(c.data);
    ASSERT_EQ(p.status, S_OK) << c.data;
    EXPECT_EQ(p.entries, c.entries) << c.data;
    EXPECT_EQ(p.header, c.header) << c.data;
}

// ~@ to ~Z give 0 to 26 (letter minus 64), so ~D is 4 and the digits after it stay plain. ~7 needs
// six digits and gives 241 plus the ECI codewords. Up to 126 that is one codeword, v+1. From 127
// it is two: with v-127 = 254a+b they are 128+a and b+1, so 358 gives 128, 232. From 16383 it is
// three, so 999999 gives 207, 63, 129. ~2 gives 233, then (position-1)*16+(17-total), so [3] of
// [5] is 44, then the file id as high byte and low byte.
INSTANTIATE_TEST_SUITE_P(
    Escapes, EscapeEntries,
    ::testing::Values(
        EscapeCase{"~1ABC", {kFnc1Entry, 'A', 'B', 'C'}, {}},
        EscapeCase{"A~~B", {'A', '~', 'B'}, {}}, EscapeCase{"~@~Z", {0, 26}, {}},
        EscapeCase{"~a", {'~', 'a'}, {}}, EscapeCase{"x~3", {'x', '~', '3'}, {}},
        EscapeCase{"A~", {'A', '~'}, {}}, EscapeCase{"~d065", {65}, {}},
        EscapeCase{"~d255", {255}, {}}, EscapeCase{"~d256", Bytes("~d256"), {}},
        EscapeCase{"~d06", Bytes("~d06"), {}}, EscapeCase{"~D065", {4, '0', '6', '5'}, {}},
        EscapeCase{"~7000003", Raw({241, 4}), {}}, EscapeCase{"~7000127", Raw({241, 128, 1}), {}},
        EscapeCase{"~7016383", Raw({241, 192, 1, 1}), {}},
        EscapeCase{"~7999999", Raw({241, 207, 63, 129}), {}},
        EscapeCase{"~7000358", Raw({241, 128, 232}), {}},
        EscapeCase{"~700035", Bytes("~700035"), {}},
        EscapeCase{"~2[1][0][2]A", {'A'}, {233, 15, 254, 254}},
        EscapeCase{"~2[3][1234][5]", {}, {233, 44, 4, 210}},
        EscapeCase{"~2[16][][16]", {}, {233, 241, 254, 254}},
        EscapeCase{"~2[1][64515][2]", {}, {233, 15, 252, 3}}, EscapeCase{"~2[", Bytes("~2["), {}},
        EscapeCase{"~2x[1][1][2]", Bytes("~2x[1][1][2]"), {}},
        EscapeCase{"x~2[1][1][2]", Bytes("x~2[1][1][2]"), {}},
        EscapeCase{"~3AB", {'A', 'B'}, {234}}, EscapeCase{"~5AB", {'A', 'B'}, {236}},
        EscapeCase{"~6AB", {'A', 'B'}, {237}}, EscapeCase{"A~5", {'A', '~', '5'}, {}},
        EscapeCase{"", {}, {}}));

struct FaultCase {
    std::string data;
    HRESULT status;
};

std::ostream& operator<<(std::ostream& os, const FaultCase& c) {
    return os << "'" << c.data << "'";
}

class StructuredAppendFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(StructuredAppendFaults, FailWithTheirCode) {
    EXPECT_EQ(Preprocess(GetParam().data).status, GetParam().status) << GetParam().data;
}

// A position of 0, an empty position, 17, or a position above the total gives
// kErrorAppendBadSequence. Totals of 1, 17, an empty total and an unclosed total give
// kErrorAppendBadTotal.
INSTANTIATE_TEST_SUITE_P(Escapes, StructuredAppendFaults,
                         ::testing::Values(FaultCase{"~2[0][1][2]", kErrorAppendBadSequence},
                                           FaultCase{"~2[][1][2]", kErrorAppendBadSequence},
                                           FaultCase{"~2[17][1][2]", kErrorAppendBadSequence},
                                           // Position beyond the set's total.
                                           FaultCase{"~2[3][1][2]A", kErrorAppendBadSequence},
                                           FaultCase{"~2[12][][5]A", kErrorAppendBadSequence},
                                           FaultCase{"~2[1][1]", kErrorAppendMissingField},
                                           FaultCase{"~2[1]", kErrorAppendMissingField},
                                           FaultCase{"~2[1]x[1][2]", kErrorAppendMissingField},
                                           FaultCase{"~2[1][99999][2]", kErrorAppendBadTotal},
                                           FaultCase{"~2[1][1][17]", kErrorAppendBadTotal},
                                           FaultCase{"~2[1][1][1]", kErrorAppendBadTotal},
                                           FaultCase{"~2[1][1][]", kErrorAppendBadTotal},
                                           FaultCase{"~2[1][1][2", kErrorAppendBadTotal},
                                           FaultCase{"~2[1][99999999999999][2]",
                                                     kErrorAppendBadTotal},
                                           FaultCase{"~2[A][1][2]", kErrorAppendNoControlBlock},
                                           FaultCase{"~2[1", kErrorAppendNoControlBlock},
                                           FaultCase{"~2[1][x][2]", kErrorAppendInvalidField},
                                           FaultCase{"~2[1][12", kErrorAppendInvalidField},
                                           // A file id whose low byte is 255 has no valid codeword.
                                           FaultCase{"~2[1][255][2]", kErrorAppendInvalidField},
                                           FaultCase{"~2[1][64511][2]", kErrorAppendInvalidField}));

// Escapes count as one entry each, so kMaxInputEntries copies of ~d065 (five bytes apiece) still
// fit. An ECI adds two entries, 241 and 4, so after kMaxInputEntries-1 letters it goes one over.
TEST(Escapes, EntryLimitCountsEntriesNotBytes) {
    EXPECT_EQ(Preprocess(std::string(kMaxInputEntries, 'a')).status, S_OK);
    EXPECT_EQ(Preprocess(std::string(kMaxInputEntries + 1, 'a')).status, kErrorDataTooLong);

    std::string escaped;
    for (int i = 0; i < kMaxInputEntries; ++i) {
        escaped += "~d065";
    }
    const Preprocessed p = Preprocess(escaped);
    EXPECT_EQ(p.status, S_OK);
    EXPECT_EQ(p.entries.size(), static_cast<std::size_t>(kMaxInputEntries));
    // An ECI that would cross the limit fails as a whole.
    EXPECT_EQ(Preprocess(std::string(kMaxInputEntries - 1, 'a') + "~7000003").status,
              kErrorDataTooLong);
}

// A negative length is treated as empty: the call returns S_OK and writes 0 to both counts, even
// with null data.
TEST(Escapes, NegativeLengthGivesNoEntries) {
    InputEntry entries[1];
    std::uint8_t header[1];
    int entryCount = -1;
    int headerCount = -1;
    EXPECT_EQ(PreprocessEscapes(nullptr, -5, entries, &entryCount, header, &headerCount), S_OK);
    EXPECT_EQ(entryCount, 0);
    EXPECT_EQ(headerCount, 0);
}
