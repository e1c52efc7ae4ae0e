// Random messages for round trips: the encoder's input (tildes escaped) and what decoders give.
#pragma once

#include "support/OracleCheck.h"

#include <random>
#include <string>

namespace testsupport {

struct Message {
    std::string input;
    Expected expected;

    void AddByte(std::uint8_t b) {
        input += static_cast<char>(b);
        if (b == '~') {
            input += '~';
        }
        expected.zxing.push_back(b);
        expected.dmtx.push_back(b);
    }
    void AddText(const std::string& s) {
        for (char c : s) {
            AddByte(static_cast<std::uint8_t>(c));
        }
    }
    // Not in the first three places, where decoders take FNC1 for an application identifier.
    void AddFnc1() {
        input += "~1";
        expected.zxing.push_back(0x1D);
        expected.dmtx.push_back(0x1D);
    }
};

// Random bytes from a character set, one message of `length` characters.
inline Message RandomFrom(std::mt19937& random, const std::string& alphabet, int length) {
    Message m;
    for (int i = 0; i < length; ++i) {
        m.AddByte(static_cast<std::uint8_t>(alphabet[random() % alphabet.size()]));
    }
    return m;
}

inline Message RandomBytes(std::mt19937& random, int length) {
    Message m;
    for (int i = 0; i < length; ++i) {
        m.AddByte(static_cast<std::uint8_t>(random()));
    }
    return m;
}

// A message whose fixed-ASCII encodation takes exactly `codewords` codewords: digit pairs and
// other bytes below 128 take one, bytes from 128 two.
inline Message AsciiMessage(std::mt19937& random, int codewords) {
    Message m;
    while (codewords > 0) {
        const int kind = static_cast<int>(random() % 3);
        if (kind == 0) {
            m.AddByte(static_cast<std::uint8_t>('0' + random() % 10));
            m.AddByte(static_cast<std::uint8_t>('0' + random() % 10));
            codewords -= 1;
        } else if (kind == 1 || codewords < 2) {
            std::uint8_t b;
            do {
                b = static_cast<std::uint8_t>(random() % 128);
            } while (b >= '0' && b <= '9');
            m.AddByte(b);
            codewords -= 1;
        } else {
            m.AddByte(static_cast<std::uint8_t>(128 + random() % 128));
            codewords -= 2;
        }
    }
    return m;
}

} // namespace testsupport
