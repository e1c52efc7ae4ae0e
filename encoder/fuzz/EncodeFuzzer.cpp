// libFuzzer target over EncodeBytes. Input: a little-endian SizeID word in the first four bytes,
// the data after it. Every success must give a well-formed symbol of a size the word allows,
// every failure a known error code. About one symbol in a hundred, chosen by a hash of the input,
// is read back with zxing (144x144 ones with libdmtx) and compared with the escaped data.
#include "oracle/DecoderOracle.h"
#include "tilvane2/dmtxencode/Encode.h"
#include "tilvane2/dmtxencode/ErrorCodes.h"
#include "tilvane2/dmtxencode/Escapes.h"
#include "tilvane2/dmtxencode/SymbolAttributes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tilvane2;
using namespace tilvane2::dmtxencode;

constexpr std::size_t kSizeWordBytes = 4;
constexpr std::uint64_t kDecodeOneIn = 100;
constexpr int kZxingUnreadableSize = 23; // 144x144

constexpr std::uint32_t kWholeAutoSquare = 0xFFFFFFFFu;
constexpr std::uint32_t kWholeAutoAny = 0xFFFFFFFEu;
constexpr unsigned kSelectorAscii = 5;
constexpr unsigned kSelectorBase256 = 6;

constexpr std::uint8_t kStructuredAppend = 233;
constexpr std::uint8_t kReaderProgramming = 234;
constexpr std::uint8_t kMacro05 = 236;
constexpr std::uint8_t kMacro06 = 237;
constexpr std::uint8_t kEciDesignator = 241;
constexpr std::uint8_t kGroupSeparator = 0x1D;
constexpr std::uint8_t kRecordSeparator = 0x1E;
constexpr std::uint8_t kEndOfTransmission = 0x04;
constexpr int kImplicitEci = 3; // what zxing reports for data read before any ECI
constexpr int kEciNotCompared = -2;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "encode_fuzzer: %s\n", what);
    __builtin_trap();
}

void Require(bool holds, const char* what) {
    if (!holds) {
        Fail(what);
    }
}

std::uint32_t SizeWordOf(const std::uint8_t* data, std::size_t size) {
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < kSizeWordBytes && i < size; ++i) {
        word |= static_cast<std::uint32_t>(data[i]) << (8 * i);
    }
    return word;
}

std::uint64_t Fnv1a(const std::uint8_t* data, std::size_t size) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ data[i]) * 1099511628211ull;
    }
    return hash;
}

// When set, every symbol is read back: for minimising a reproducer that the sample found.
constexpr const char* kDecodeAllVariable = "BRACKWELL_FUZZ_DECODE_ALL";

bool SampledForDecoding(const std::uint8_t* input, std::size_t size) {
    static const bool decodeAll = std::getenv(kDecodeAllVariable) != nullptr;
    return decodeAll || Fnv1a(input, size) % kDecodeOneIn == 0;
}

bool IsAllowedFailure(HRESULT status) {
    switch (status) {
    case kErrorDataTooLong:
    case kErrorInvalidScheme:
    case kErrorNoSymbolFits:
    case kErrorAppendMissingField:
    case kErrorAppendNoControlBlock:
    case kErrorAppendBadSequence:
    case kErrorAppendBadTotal:
    case kErrorAppendInvalidField:
    case kErrorNoProgress:
    case E_POINTER:
    case E_OUTOFMEMORY:
        return true;
    default:
        return false;
    }
}

struct ReleaseObject {
    void operator()(IObjectBase* object) const { object->Release(); }
};
template <class T> using Owned = std::unique_ptr<T, ReleaseObject>;

// ---- Symbol structure ---------------------------------------------------------------------

bool SizeAllowed(std::uint32_t word, int sizeId) {
    if (word == kWholeAutoSquare) {
        return !IsRectangleId(sizeId);
    }
    if (word == kWholeAutoAny) {
        return true;
    }
    const int sizeByte = static_cast<int>(word & 0xFF);
    if (sizeByte == kSizeByteAutoAny) {
        return true;
    }
    if (sizeByte >= kSizeByteAutoSquare) {
        return !IsRectangleId(sizeId);
    }
    if ((word & kExactSizeBit) != 0) {
        return sizeId == sizeByte;
    }
    // A rectangle that is too small grows through the larger rectangles, then the squares.
    if (IsRectangleId(sizeByte)) {
        return sizeId >= sizeByte || !IsRectangleId(sizeId);
    }
    return sizeId >= sizeByte && !IsRectangleId(sizeId);
}

// A region's block: dark left column and bottom row, the top row alternating from a dark
// left end, the right column alternating from a dark bottom end.
bool BlockFramed(I2DBitPattern& pattern, int top, int left, int height, int width) {
    const int bottom = top + height - 1;
    const int right = left + width - 1;
    for (int row = top; row <= bottom; ++row) {
        if (!pattern.GetModule(row, left) ||
            pattern.GetModule(row, right) != ((bottom - row) % 2 == 0)) {
            return false;
        }
    }
    for (int col = left; col <= right; ++col) {
        if (!pattern.GetModule(bottom, col) ||
            pattern.GetModule(top, col) != ((col - left) % 2 == 0)) {
            return false;
        }
    }
    return true;
}

void CheckRegions(I2DBitPattern& pattern, const SymbolAttributes& symbol) {
    const int blockHeight = symbol.regionRows + 2;
    const int blockWidth = symbol.regionCols + 2;
    Require(symbol.symbolRows % blockHeight == 0 && symbol.symbolCols % blockWidth == 0,
            "size table: regions do not tile the symbol");
    for (int top = 0; top < symbol.symbolRows; top += blockHeight) {
        for (int left = 0; left < symbol.symbolCols; left += blockWidth) {
            Require(BlockFramed(pattern, top, left, blockHeight, blockWidth),
                    "finder or clock pattern broken");
        }
    }
}

oracle::ModuleMatrix ModulesOf(I2DBitPattern& pattern) {
    oracle::ModuleMatrix matrix{pattern.GetRows(), pattern.GetCols(), {}};
    matrix.modules.reserve(static_cast<std::size_t>(matrix.rows) * matrix.cols);
    for (int row = 0; row < matrix.rows; ++row) {
        for (int col = 0; col < matrix.cols; ++col) {
            matrix.modules.push_back(pattern.GetModule(row, col) ? 1 : 0);
        }
    }
    return matrix;
}

Owned<I2DBitPattern> PatternOf(IDmtxEncodeResult& result) {
    void* pattern = nullptr;
    Require(result.QueryInterface(IID_I2DBitPattern, &pattern) == S_OK && pattern != nullptr,
            "result without I2DBitPattern");
    return Owned<I2DBitPattern>(static_cast<I2DBitPattern*>(pattern));
}

// ---- What the decoders should read --------------------------------------------------------------

struct Preprocessed {
    std::vector<InputEntry> entries;
    std::vector<std::uint8_t> header;
};

Preprocessed Preprocess(const std::uint8_t* data, int length) {
    Preprocessed out;
    out.entries.resize(kMaxInputEntries);
    out.header.resize(kMaxHeaderCodewords);
    int entryCount = 0;
    int headerCount = 0;
    Require(PreprocessEscapes(data, length, out.entries.data(), &entryCount, out.header.data(),
                              &headerCount) == S_OK,
            "escapes refused for data the encoder accepted");
    out.entries.resize(static_cast<std::size_t>(entryCount));
    out.header.resize(static_cast<std::size_t>(headerCount));
    return out;
}

std::uint8_t FirstHeader(const Preprocessed& in) {
    return in.header.empty() ? 0 : in.header[0];
}

bool IsMacro(std::uint8_t header) {
    return header == kMacro05 || header == kMacro06;
}

bool HasOneCodewordHeader(const Preprocessed& in) {
    return FirstHeader(in) == kReaderProgramming || IsMacro(FirstHeader(in));
}

bool StartsWithFnc1(const Preprocessed& in) {
    return !in.entries.empty() && IsFnc1(in.entries[0]) && !HasOneCodewordHeader(in);
}

// Whether a single codeword precedes the entry at `index`: a one-codeword header, one data
// byte or FNC1, or a digit pair.
bool FollowsOneCodeword(const Preprocessed& in, int index) {
    if (HasOneCodewordHeader(in)) {
        return index == 0;
    }
    return index == 1 || (index == 2 && IsDigit(in.entries[0]) && IsDigit(in.entries[1]));
}

// The FNC1 entry that may be the second data codeword, or -1.
int SecondPositionFnc1(const Preprocessed& in) {
    const int candidates = static_cast<int>(std::min<std::size_t>(in.entries.size(), 3));
    for (int index = 0; index < candidates; ++index) {
        if (IsFnc1(in.entries[index]) && FollowsOneCodeword(in, index)) {
            return index;
        }
    }
    return -1;
}

// The FNC1 entries zxing leaves out of the message, -1 for none.
struct DroppedFnc1s {
    int first = -1;
    int second = -1;
    bool Contains(int index) const { return index == first || index == second; }
};

// zxing drops an FNC1 that it reads as the first data codeword ("]d2") or the second ("]d3",
// which also drops one in first position before it) and turns every other one into GS. Which
// entry got there depends on the schemes the encoder chose, so the identifier comes from the
// decoder and is only checked for plausibility.
DroppedFnc1s DroppedByZxing(const oracle::Decoded& decoded, const Preprocessed& in) {
    DroppedFnc1s dropped;
    if (decoded.symbologyIdentifier == "]d2") {
        Require(StartsWithFnc1(in), "zxing reads FNC1 in first position the data has not");
        dropped.first = 0;
    } else if (decoded.symbologyIdentifier == "]d3") {
        dropped.second = SecondPositionFnc1(in);
        Require(dropped.second >= 0, "zxing reads FNC1 in second position the data has not");
        if (dropped.second == 1 && StartsWithFnc1(in)) {
            dropped.first = 0;
        }
    }
    return dropped;
}

// The ECI value at entries[at] (its designator) and the number of entries it takes.
int ReadEci(const std::vector<InputEntry>& entries, std::size_t at, int& value) {
    auto codeword = [&](std::size_t k) -> int {
        Require(at + k < entries.size() && IsRawCodeword(entries[at + k]), "truncated ECI");
        return EntryCodeword(entries[at + k]);
    };
    Require(codeword(0) == kEciDesignator, "raw codeword entry that is not an ECI");
    const int first = codeword(1);
    if (first <= 127) {
        value = first - 1;
        return 2;
    }
    if (first <= 191) {
        value = (first - 128) * 254 + codeword(2) - 1 + 127;
        return 3;
    }
    value = (first - 192) * 254 * 254 + (codeword(2) - 1) * 254 + codeword(3) - 1 + 16383;
    return 4;
}

// The ECI zxing reports, as far as modelled: none without ECIs; the implicit default when
// message bytes precede the first ECI (a macro prefix counts); otherwise the last ECI before
// the first message byte. ECIs with no message byte after them are not compared.
struct EciTracker {
    bool anySeen = false;
    bool afterContent = false;
    int leading = -1;
    bool contentAfterLeading = false;

    void Eci(int value, bool contentSoFar) {
        if (!anySeen) {
            afterContent = contentSoFar;
        }
        anySeen = true;
        if (!contentSoFar) {
            leading = value;
        }
    }
    void Content() { contentAfterLeading = anySeen; }
    int Expected() const {
        if (!anySeen) {
            return -1;
        }
        if (afterContent) {
            return kImplicitEci;
        }
        return contentAfterLeading ? leading : kEciNotCompared;
    }
};

struct ExpectedRead {
    std::vector<std::uint8_t> bytes;
    int eci = -1; // kEciNotCompared when not modelled
};

void AppendMacroPrefix(std::uint8_t header, std::vector<std::uint8_t>& bytes) {
    constexpr char kPrefixStart[] = "[)>\x1E"
                                    "0";
    bytes.insert(bytes.end(), std::begin(kPrefixStart), std::end(kPrefixStart) - 1);
    bytes.push_back(header == kMacro05 ? '5' : '6');
    bytes.push_back(kGroupSeparator);
}

ExpectedRead ExpectedReadOf(const Preprocessed& in, DroppedFnc1s dropped) {
    ExpectedRead read;
    EciTracker eci;
    const bool macro = IsMacro(FirstHeader(in));
    if (macro) {
        AppendMacroPrefix(FirstHeader(in), read.bytes);
    }
    for (std::size_t i = 0; i < in.entries.size();) {
        const InputEntry e = in.entries[i];
        if (IsRawCodeword(e)) {
            int value = 0;
            i += static_cast<std::size_t>(ReadEci(in.entries, i, value));
            eci.Eci(value, !read.bytes.empty());
            continue;
        }
        if (!dropped.Contains(static_cast<int>(i))) {
            read.bytes.push_back(IsFnc1(e) ? kGroupSeparator : static_cast<std::uint8_t>(e));
            eci.Content();
        }
        ++i;
    }
    if (macro) {
        read.bytes.push_back(kRecordSeparator);
        read.bytes.push_back(kEndOfTransmission);
    }
    read.eci = eci.Expected();
    return read;
}

void CheckHeaderRead(const oracle::Decoded& decoded, const Preprocessed& in) {
    Require(decoded.readerInit == (FirstHeader(in) == kReaderProgramming),
            "zxing disagrees on reader programming");
    if (FirstHeader(in) != kStructuredAppend) {
        Require(decoded.structuredAppendIndex == -1 && decoded.structuredAppendCount == -1,
                "zxing reads structured append the data does not ask for");
        return;
    }
    const int position = in.header[1];
    Require(decoded.structuredAppendIndex == position / 16 &&
                decoded.structuredAppendCount == 17 - position % 16,
            "zxing reads another structured append position");
    Require(decoded.structuredAppendId == std::to_string(in.header[2] * 256 + in.header[3]),
            "zxing reads another structured append file id");
}

void RequireRead(const oracle::Decoded& decoded) {
    if (!decoded.ok) {
        std::fprintf(stderr, "encode_fuzzer: %s\n", decoded.error.c_str());
        Fail("the decoder cannot read the symbol");
    }
}

void CheckZxingRead(const oracle::ModuleMatrix& modules, const Preprocessed& in) {
    const oracle::Decoded decoded = oracle::decodeWithZxing(modules);
    RequireRead(decoded);
    const ExpectedRead expected = ExpectedReadOf(in, DroppedByZxing(decoded, in));
    Require(decoded.bytes == expected.bytes, "zxing reads other bytes");
    Require(expected.eci == kEciNotCompared || decoded.eci == expected.eci,
            "zxing reads another ECI");
    CheckHeaderRead(decoded, in);
}

// libdmtx misreads a C40, Text or X12 latch followed at once by an unlatch, which the
// schemes' selectors may write; the ASCII and Base 256 selectors never latch to those. It also
// reads every FNC1 as GS and garbles ECIs and structured append headers.
bool DmtxCanJudge(std::uint32_t word, const ExpectedRead& expected, const Preprocessed& in) {
    if (word == kWholeAutoSquare || word == kWholeAutoAny) {
        return false;
    }
    const unsigned selector = (word >> kSelectorShift) & kSelectorMask;
    return (selector == kSelectorAscii || selector == kSelectorBase256) && expected.eci == -1 &&
           FirstHeader(in) != kStructuredAppend;
}

void CheckDmtxRead(const oracle::ModuleMatrix& modules, const Preprocessed& in,
                   std::uint32_t word) {
    const ExpectedRead expected = ExpectedReadOf(in, DroppedFnc1s{});
    if (!DmtxCanJudge(word, expected, in)) {
        return;
    }
    const oracle::Decoded decoded = oracle::decodeWithDmtx(modules);
    RequireRead(decoded);
    Require(decoded.bytes == expected.bytes, "libdmtx reads other bytes");
    Require(decoded.readerInit == (FirstHeader(in) == kReaderProgramming),
            "libdmtx disagrees on reader programming");
}

// zxing-cpp 1.4 fails the checksum of every 144x144 symbol, its own writer's included (see
// OracleSelfTest), so libdmtx reads that size.
void CheckDecodesBack(I2DBitPattern& pattern, int sizeId, std::uint32_t word,
                      const std::uint8_t* data, int length) {
    const Preprocessed in = Preprocess(data, length);
    const oracle::ModuleMatrix modules = ModulesOf(pattern);
    if (sizeId == kZxingUnreadableSize) {
        CheckDmtxRead(modules, in, word);
    } else {
        CheckZxingRead(modules, in);
    }
}

// ---- The checks per result ----------------------------------------------------------------

void CheckSymbol(IDmtxEncodeResult& result, std::uint32_t word) {
    const int sizeId = result.GetSizeID();
    Require(sizeId >= 0 && sizeId < kSymbolSizeCount, "size id out of range");
    Require(SizeAllowed(word, sizeId), "size id the SizeID word does not allow");
    const SymbolAttributes& symbol = SymbolRecord(sizeId);
    Require(result.GetCodewordCount() == symbol.dataCodewords,
            "codeword count is not the size's capacity");
    Require(result.GetCodewords() != nullptr, "no codewords");
}

void CheckPattern(I2DBitPattern& pattern, int sizeId) {
    const SymbolAttributes& symbol = SymbolRecord(sizeId);
    Require(pattern.GetRows() == symbol.symbolRows && pattern.GetCols() == symbol.symbolCols,
            "module grid is not the size's");
    CheckRegions(pattern, symbol);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    const std::uint32_t word = SizeWordOf(input, size);
    const std::size_t skipped = size < kSizeWordBytes ? size : kSizeWordBytes;
    const std::uint8_t* data = input + skipped;
    const int length = static_cast<int>(size - skipped);

    IDmtxEncodeResult* raw = nullptr;
    const HRESULT status = EncodeBytes(data, length, static_cast<int>(word), &raw);
    if (status != S_OK) {
        Require(IsAllowedFailure(status), "unknown failure code");
        Require(raw == nullptr, "failure hands out a result");
        return 0;
    }
    Require(raw != nullptr, "S_OK without a result");
    const Owned<IDmtxEncodeResult> result(raw);
    CheckSymbol(*result, word);
    const Owned<I2DBitPattern> pattern = PatternOf(*result);
    CheckPattern(*pattern, result->GetSizeID());
    if (SampledForDecoding(input, size)) {
        CheckDecodesBack(*pattern, result->GetSizeID(), word, data, length);
    }
    return 0;
}
