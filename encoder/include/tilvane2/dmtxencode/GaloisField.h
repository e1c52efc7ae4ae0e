// GF(256) with the field polynomial x^8 + x^5 + x^3 + x^2 + 1 (301) and generator 2.
#pragma once

#include <array>
#include <cstdint>

namespace tilvane2::dmtxencode {

struct GaloisTables {
    std::array<int, 256> log{};     // log[0] is 0 and never used as a logarithm
    std::array<int, 256> antilog{}; // antilog[255] is 0
};

constexpr GaloisTables MakeGaloisTables() {
    GaloisTables t;
    int value = 1;
    for (int i = 0; i < 255; ++i) {
        t.antilog[i] = value;
        t.log[value] = i;
        value <<= 1;
        if (value & 0x100) {
            value ^= 301;
        }
    }
    t.antilog[255] = 0;
    return t;
}

inline constexpr GaloisTables kGalois = MakeGaloisTables();

constexpr int GfMultiply(int a, int b) {
    if (a == 0 || b == 0) {
        return 0;
    }
    return kGalois.antilog[(kGalois.log[a] + kGalois.log[b]) % 255];
}

} // namespace tilvane2::dmtxencode
