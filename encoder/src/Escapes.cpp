/*
 * Expands tilde escapes in raw input into encoder entries plus a separate list of header
 * codewords. PreprocessEscapes walks the bytes once and writes through an EntryWriter that keeps
 * the caller's counts current. Structured append and the ~3, ~5 and ~6 markers go to the header;
 * everything else becomes entries. Nonzero fault numbers from ParseStructuredAppend become encoder
 * errors, and an ECI escape becomes a designator entry followed by one to three raw codeword
 * entries.
 */
#include "tilvane2/dmtxencode/Escapes.h"

#include "tilvane2/dmtxencode/ErrorCodes.h"

#include <climits>

namespace tilvane2::dmtxencode {

namespace {

constexpr std::uint8_t kTilde = '~';
constexpr std::uint8_t kStructuredAppend = 233;
constexpr std::uint8_t kReaderProgramming = 234;
constexpr std::uint8_t kMacro05 = 236;
constexpr std::uint8_t kMacro06 = 237;
constexpr std::uint8_t kEciDesignator = 241;
constexpr int kMaxFileId = 64515;

bool IsDecimal(std::uint8_t b) {
    return b >= '0' && b <= '9';
}

bool AllDecimal(const std::uint8_t* p, int n) {
    for (int k = 0; k < n; ++k) {
        if (!IsDecimal(p[k])) {
            return false;
        }
    }
    return true;
}

int DecimalValue(const std::uint8_t* p, int n) {
    int v = 0;
    for (int k = 0; k < n; ++k) {
        v = v * 10 + (p[k] - '0');
    }
    return v;
}

// Collects entries and header codewords, refusing entries beyond the limit.
class EntryWriter {
public:
    EntryWriter(InputEntry* entries, int* entryCount, std::uint8_t* header, int* headerCount)
        : entries_(entries), entryCount_(entryCount), header_(header), headerCount_(headerCount) {}

    // Counts are reached through pointers, so the caller's counts stay current after each write.
    // An entry past kMaxInputEntries is refused and the count is left unchanged.
    bool Entry(InputEntry e) {
        if (*entryCount_ >= kMaxInputEntries) {
            return false;
        }
        entries_[(*entryCount_)++] = e;
        return true;
    }
    void Header(std::uint8_t codeword) { header_[(*headerCount_)++] = codeword; }

private:
    InputEntry* entries_;
    int* entryCount_;
    std::uint8_t* header_;
    int* headerCount_;
};

// The ECI value as the designator's one to three codewords.
int EciCodewords(int v, std::uint8_t (&out)[3]) {
    // Example: 26 gives 27. For 1000, 873/254 + 128 gives 131 and 873 % 254 + 1 gives 112. Values
    // from 16383 up take three codewords, the first starting at 192.
    if (v <= 126) {
        out[0] = static_cast<std::uint8_t>(v + 1);
        return 1;
    }
    if (v <= 16382) {
        out[0] = static_cast<std::uint8_t>((v - 127) / 254 + 128);
        out[1] = static_cast<std::uint8_t>((v - 127) % 254 + 1);
        return 2;
    }
    const int w = v - 16383;
    out[0] = static_cast<std::uint8_t>(w / (254 * 254) + 192);
    out[1] = static_cast<std::uint8_t>((w / 254) % 254 + 1);
    out[2] = static_cast<std::uint8_t>(w % 254 + 1);
    return 3;
}

bool WriteEci(EntryWriter& w, int value) {
    std::uint8_t codewords[3];
    const int n = EciCodewords(value, codewords);
    if (!w.Entry(RawCodewordEntry(kEciDesignator))) {
        return false;
    }
    for (int k = 0; k < n; ++k) {
        if (!w.Entry(RawCodewordEntry(codewords[k]))) {
            return false;
        }
    }
    return true;
}

// A file id byte of 0 is written as 254, the codeword range being 1..254.
std::uint8_t FileIdCodeword(int byte) {
    return static_cast<std::uint8_t>(byte == 0 ? 254 : byte);
}

void WriteStructuredAppend(EntryWriter& w, const StructuredAppendInfo& info) {
    w.Header(kStructuredAppend);
    // Sequence and total share one codeword: sequence 3 of 5 gives 16*2 + 17 - 5 = 44.
    w.Header(static_cast<std::uint8_t>(16 * (info.sequence - 1) + 17 - info.total));
    // File id 1000 gives 3 then 232, and id 0 gives 254 twice.
    w.Header(FileIdCodeword(info.fileId / 256));
    w.Header(FileIdCodeword(info.fileId % 256));
}

// Reads one bracketed field's digits from *position up to (not past) its ']'.
bool ReadField(const std::uint8_t* data, int length, int& position, int& value) {
    // An empty field '[]' reads as 0 and leaves position on its ']', so the caller's range checks
    // decide.
    value = 0;
    if (position < length && data[position] == ']') {
        return true;
    }
    bool anyDigit = false;
    while (position < length) {
        const std::uint8_t b = data[position];
        if (b == ']' && anyDigit) {
            return true;
        }
        if (!IsDecimal(b)) {
            return false;
        }
        // Values saturate at INT_MAX, so a long digit run still fails the range checks instead of
        // overflowing.
        value = value > (INT_MAX - 9) / 10 ? INT_MAX : value * 10 + (b - '0');
        anyDigit = true;
        ++position;
    }
    return false;
}

// Steps past a field's ']' and onto the next field's '['; false when that '[' is missing.
bool NextField(const std::uint8_t* data, int length, int& position) {
    ++position;
    if (position >= length || data[position] != '[') {
        return false;
    }
    ++position;
    return true;
}

} // namespace

int ParseStructuredAppend(const std::uint8_t* data, int length, int* position,
                          StructuredAppendInfo* out) {
    // *position is on the first '[', and p starts just past it. Example: "~2[3][1000][5]" gives
    // sequence 3, file id 1000 and total 5, and leaves *position just past the last ']'.
    int p = *position + 1;
    int sequence, fileId, total;
    if (!ReadField(data, length, p, sequence)) {
        return 10;
    }
    if (sequence < 1 || sequence > 16) {
        return 11;
    }
    if (!NextField(data, length, p)) {
        return 9;
    }
    if (!ReadField(data, length, p, fileId)) {
        return 13;
    }
    if (fileId > kMaxFileId) {
        return 12;
    }
    if (!NextField(data, length, p)) {
        return 9;
    }
    if (!ReadField(data, length, p, total) || total < 2 || total > 16) {
        return 12;
    }
    // A symbol cannot stand after the last of its set; the header would name no valid position.
    if (sequence > total) {
        return 11;
    }
    // A low byte of 255 would give a file-identification codeword outside 1..254.
    if (fileId % 256 == 255) {
        return 13;
    }
    *position = p + 1;
    out->sequence = static_cast<std::uint8_t>(sequence);
    out->fileId = static_cast<std::uint16_t>(fileId);
    out->total = static_cast<std::uint8_t>(total);
    out->present = 1;
    return 0;
}

HRESULT PreprocessEscapes(const std::uint8_t* data, int length, InputEntry* entries,
                          int* entryCount, std::uint8_t* header, int* headerCount) {
    *entryCount = 0;
    *headerCount = 0;
    EntryWriter w(entries, entryCount, header, headerCount);
    int i = 0;
    while (i < length) {
        const std::uint8_t b = data[i];
        // A tilde in the last byte has nothing to escape and is kept as a plain byte.
        if (b != kTilde || i + 1 >= length) {
            if (!w.Entry(b)) {
                return kErrorDataTooLong;
            }
            ++i;
            continue;
        }
        const std::uint8_t n = data[i + 1];
        bool written = true;
        // ~@ to ~Z give entry values 0 to 26; for example, ~M gives 13.
        if (n >= '@' && n <= 'Z') {
            written = w.Entry(static_cast<InputEntry>(n - '@'));
            i += 2;
        } else if (n == kTilde) {
            written = w.Entry(kTilde);
            i += 2;
        } else if (n == '1') {
            written = w.Entry(kFnc1Entry);
            i += 2;
        } else if (n == '2' && i == 0 && length >= 4 && data[2] == '[') {
            StructuredAppendInfo info{};
            int position = 2;
            const int fault = ParseStructuredAppend(data, length, &position, &info);
            if (fault != 0) {
                return EncoderError(fault);
            }
            WriteStructuredAppend(w, info);
            i = position;
        } else if ((n == '3' || n == '5' || n == '6') && i == 0) {
            w.Header(n == '3' ? kReaderProgramming : n == '5' ? kMacro05 : kMacro06);
            i = 2;
        } else if (n == '7' && i + 7 < length && AllDecimal(data + i + 2, 6)) {
            written = WriteEci(w, DecimalValue(data + i + 2, 6));
            i += 8;
        } else if (n == 'd' && i + 4 < length && AllDecimal(data + i + 2, 3) &&
                   DecimalValue(data + i + 2, 3) <= 255) {
            written = w.Entry(static_cast<InputEntry>(DecimalValue(data + i + 2, 3)));
            i += 5;
        } else {
            // An unknown or malformed escape keeps the tilde and advances one byte, so the next
            // character is handled on its own.
            written = w.Entry(kTilde);
            ++i;
        }
        if (!written) {
            return kErrorDataTooLong;
        }
    }
    return S_OK;
}

} // namespace tilvane2::dmtxencode
