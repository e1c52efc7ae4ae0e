#include "tilvane2/dmtxencode/TryBounds.h"

#include "tilvane2/dmtxencode/C40TextValues.h"

#include <algorithm>
#include <array>

// How a try with a fixed policy runs: the engine starts in ASCII and writes leading digit pairs
// there; at the first entry that is not the start of a pair it asks the policy and latches
// (one codeword). From then on:
// - C40 and Text pack three values into two codewords. An entry left unpacked at the end, or
//   rewound when a raw codeword ends the run, goes out as ASCII, and so does everything after
//   a raw codeword. So an entry costs at least the smaller of 2/3 a value and its ASCII form.
// - X12 the same, with everything from the first entry it cannot hold written as ASCII.
// - EDIFACT packs four values into three codewords and never pairs digits; at an entry it
//   cannot hold it only succeeds when the ASCII codewords from there to the end are two at most.
// - Base 256 writes a length field and one codeword a byte, and fails at FNC1 or a raw codeword.
// Costs are summed in twelfths of a codeword so that 1/2, 2/3 and 3/4 stay exact.

namespace tilvane2::dmtxencode {

namespace {

constexpr int kWhole = 12;
constexpr int kPerC40Value = 8;     // 2/3
constexpr int kPerEdifactValue = 9; // 3/4

int AsciiSingleCodewords(InputEntry e) {
    return IsExtended(e) ? 2 : 1;
}

bool StartsDigitPair(const InputEntry* entries, int count, int i) {
    return i + 1 < count && IsDigit(entries[i]) && IsDigit(entries[i + 1]);
}

// ASCII codewords from entry i to the end, digits paired; stops counting once above `enough`.
int AsciiCodewordsFrom(const InputEntry* entries, int count, int i, int enough) {
    int codewords = 0;
    while (i < count && codewords <= enough) {
        if (StartsDigitPair(entries, count, i)) {
            codewords += 1;
            i += 2;
        } else {
            codewords += AsciiSingleCodewords(entries[i]);
            i += 1;
        }
    }
    return codewords;
}

int CeilTwelfths(long twelfths) {
    return static_cast<int>((twelfths + kWhole - 1) / kWhole);
}

// What one entry costs at least, in twelfths: as ASCII, and in C40 and in Text before any raw
// codeword (2/3 a value, or ASCII when that is less).
struct EntryCosts {
    std::uint8_t ascii;
    std::uint8_t c40;
    std::uint8_t text;
    bool x12Native;
    bool raw;
};

EntryCosts CostsFromValues(InputEntry e, int c40Values, int textValues) {
    const int ascii = kWhole * AsciiSingleCodewords(e);
    auto least = [ascii](int values) {
        return static_cast<std::uint8_t>(std::min(kPerC40Value * values, ascii));
    };
    return {static_cast<std::uint8_t>(ascii), least(c40Values), least(textValues), IsX12Native(e),
            IsRawCodeword(e)};
}

// The costs of every data byte, from the value tables the schemes use.
const std::array<EntryCosts, 256>& DataByteCosts() {
    static const std::array<EntryCosts, 256> costs = [] {
        std::array<EntryCosts, 256> all{};
        for (int byte = 0; byte < 256; ++byte) {
            const auto e = static_cast<InputEntry>(byte);
            ValueRecord c40;
            ValueRecord text;
            C40Values(e, c40);
            TextValues(e, text);
            all[byte] = CostsFromValues(e, c40.count, text.count);
        }
        return all;
    }();
    return costs;
}

constexpr int kFnc1Values = 2; // shift 2 and its value
// Raw codewords never go into C40 or Text; the value counts do not matter.
constexpr int kRawValues = 2;

EntryCosts CostsOf(InputEntry e, const std::array<EntryCosts, 256>& dataBytes) {
    if (IsDataByte(e)) {
        return dataBytes[e];
    }
    const int values = IsFnc1(e) ? kFnc1Values : kRawValues;
    return CostsFromValues(e, values, values);
}

// Sums the costs of the entries from `start` on for the three schemes of value triplets.
struct TripletSums {
    long c40 = 0;
    long text = 0;
    long x12 = 0;
};

TripletSums SumTriplets(const InputEntry* entries, int count, int start) {
    const std::array<EntryCosts, 256>& dataBytes = DataByteCosts();
    TripletSums sums;
    bool c40Left = false; // after a raw codeword every entry is ASCII
    bool x12Left = false; // after an entry X12 cannot hold
    for (int i = start; i < count; ++i) {
        const EntryCosts k = CostsOf(entries[i], dataBytes);
        c40Left = c40Left || k.raw;
        x12Left = x12Left || !k.x12Native;
        sums.c40 += c40Left ? k.ascii : k.c40;
        sums.text += c40Left ? k.ascii : k.text;
        sums.x12 += x12Left ? k.ascii : kPerC40Value;
    }
    return sums;
}

int EdifactCodewords(const InputEntry* entries, int count, int start) {
    int i = start;
    while (i < count && IsEdifactNative(entries[i])) {
        ++i;
    }
    const int native = CeilTwelfths(static_cast<long>(kPerEdifactValue) * (i - start));
    if (i == count) {
        return native;
    }
    const int tail = AsciiCodewordsFrom(entries, count, i, 2);
    return tail > 2 ? kTryCannotSucceed : native + tail;
}

int Base256Codewords(const InputEntry* entries, int count, int start) {
    for (int i = start; i < count; ++i) {
        if (!IsDataByte(entries[i])) {
            return kTryCannotSucceed;
        }
    }
    const int length = count - start;
    return (length < 250 ? 1 : 2) + length;
}

} // namespace

FixedTryBounds BoundFixedTries(const InputEntry* entries, int entryCount, int headerCount) {
    int pairs = 0;
    while (StartsDigitPair(entries, entryCount, 2 * pairs)) {
        ++pairs;
    }
    const int start = 2 * pairs;
    FixedTryBounds b{};
    b.bySchemeCodewords[kSchemeAscii] =
        headerCount + AsciiCodewordsFrom(entries, entryCount, 0, kTryCannotSucceed);
    const int prefix = headerCount + pairs;
    if (start == entryCount) {
        for (int scheme = kSchemeC40; scheme <= kSchemeBase256; ++scheme) {
            b.bySchemeCodewords[scheme] = prefix;
        }
        return b;
    }
    const int latched = prefix + 1;
    const TripletSums sums = SumTriplets(entries, entryCount, start);
    b.bySchemeCodewords[kSchemeC40] = latched + CeilTwelfths(sums.c40);
    b.bySchemeCodewords[kSchemeText] = latched + CeilTwelfths(sums.text);
    b.bySchemeCodewords[kSchemeX12] = latched + CeilTwelfths(sums.x12);
    b.bySchemeCodewords[kSchemeEdifact] = latched + EdifactCodewords(entries, entryCount, start);
    b.bySchemeCodewords[kSchemeBase256] = latched + Base256Codewords(entries, entryCount, start);
    return b;
}

bool SchemeOfFixedPolicy(EncodationPolicy policy, EncodationScheme& scheme) {
    static constexpr struct {
        EncodationPolicy policy;
        EncodationScheme scheme;
    } kFixed[] = {{FixedAsciiPolicy, kSchemeAscii},     {FixedC40Policy, kSchemeC40},
                  {FixedTextPolicy, kSchemeText},       {FixedX12Policy, kSchemeX12},
                  {FixedEdifactPolicy, kSchemeEdifact}, {FixedBase256Policy, kSchemeBase256}};
    for (const auto& f : kFixed) {
        if (f.policy == policy) {
            scheme = f.scheme;
            return true;
        }
    }
    return false;
}

} // namespace tilvane2::dmtxencode
