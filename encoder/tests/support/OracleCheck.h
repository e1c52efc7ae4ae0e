// Checks a finished symbol against the two third-party decoders.
#pragma once

#include "support/Encoded.h"

#include "oracle/DecoderOracle.h"

#include <gtest/gtest.h>

#include <sstream>

namespace testsupport {

inline oracle::ModuleMatrix ModulesOf(tilvane2::I2DBitPattern* pattern) {
    oracle::ModuleMatrix m;
    m.rows = pattern->GetRows();
    m.cols = pattern->GetCols();
    m.modules.reserve(static_cast<std::size_t>(m.rows) * m.cols);
    for (int r = 0; r < m.rows; ++r) {
        for (int c = 0; c < m.cols; ++c) {
            m.modules.push_back(pattern->GetModule(r, c) ? 1 : 0);
        }
    }
    return m;
}

// What each decoder must give back. libdmtx knows no ECI; messages with one skip it.
struct Expected {
    std::vector<std::uint8_t> zxing;
    std::vector<std::uint8_t> dmtx;
    bool checkDmtx = true;
};

inline std::string Hex(const std::vector<std::uint8_t>& bytes) {
    std::ostringstream os;
    for (std::size_t i = 0; i < bytes.size() && i < 64; ++i) {
        os << std::hex << static_cast<int>(bytes[i]) << ' ';
    }
    if (bytes.size() > 64) {
        os << "... (" << std::dec << bytes.size() << " bytes)";
    }
    return os.str();
}

inline ::testing::AssertionResult DecodedAs(const char* decoder, const oracle::Decoded& d,
                                            const std::vector<std::uint8_t>& expected) {
    if (!d.ok) {
        return ::testing::AssertionFailure() << decoder << " could not decode: " << d.error;
    }
    if (d.bytes != expected) {
        return ::testing::AssertionFailure()
               << decoder << " read " << Hex(d.bytes) << "\n expected " << Hex(expected);
    }
    return ::testing::AssertionSuccess();
}

// 144x144 interleaves its error correction as the standard lays down: block b holds the
// codewords b, b + 10, ... of the data and of the error correction alike. zxing-cpp 1.4 (like
// zint 2.11's writer) expects the older arrangement that rotates the error-correction blocks by
// eight, so it cannot read a conforming 144x144; libdmtx reads it.
inline bool ZxingReadsSize(int sizeId) {
    return sizeId != 23;
}

// A latch to C40, Text or X12 followed at once by the unlatch 254 is valid (an unlatch may stand
// wherever a codeword pair would start, and zxing-cpp reads it), but libdmtx 0.7.7 reads the
// 254 as the start of a pair and returns garbage. The encoder writes it when a single value is
// left at the end of the data right after the latch.
inline bool DmtxReadsCodewords(const std::vector<std::uint8_t>& codewords) {
    for (std::size_t i = 0; i + 1 < codewords.size(); ++i) {
        const std::uint8_t c = codewords[i];
        if ((c == 230 || c == 238 || c == 239) && codewords[i + 1] == 254) {
            return false;
        }
    }
    return true;
}

inline ::testing::AssertionResult BothDecodersRead(const Encoded& e, const Expected& expected) {
    if (e.status != S_OK) {
        return ::testing::AssertionFailure() << "encode failed: " << std::hex << e.status;
    }
    const oracle::ModuleMatrix m = ModulesOf(e.Pattern());
    if (ZxingReadsSize(e.result->GetSizeID())) {
        if (auto z = DecodedAs("zxing", oracle::decodeWithZxing(m), expected.zxing); !z) {
            return z << " (size id " << e.result->GetSizeID() << ")";
        }
    }
    if (expected.checkDmtx && DmtxReadsCodewords(e.Codewords())) {
        if (auto d = DecodedAs("libdmtx", oracle::decodeWithDmtx(m), expected.dmtx); !d) {
            return d << " (size id " << e.result->GetSizeID() << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

inline Expected Plain(const std::vector<std::uint8_t>& bytes) {
    return {bytes, bytes, true};
}

} // namespace testsupport
