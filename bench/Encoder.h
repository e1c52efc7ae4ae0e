// One encoder under measurement: a name and a call that turns a message into a symbol.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bench {

using Message = std::vector<std::uint8_t>;

// What an encode produced; ok is false when the encoder refused the message.
struct Symbol {
    int rows = 0;
    int cols = 0;
    bool ok = false;
};

struct Encoder {
    std::string name;
    std::function<Symbol(const Message&)> encode;
};

// The message for our encoder, where '~' starts an escape: a literal one is written "~~". Gives
// the message itself when it holds none, else scratch filled with the escaped copy.
const Message& EscapeTildes(const Message& message, Message& scratch);

Encoder BrackwellEncoder();
Encoder ZintEncoder();
Encoder ZxingEncoder();
Encoder LibdmtxEncoder();
Encoder Iec16022Encoder();

// For GS1 element strings: each marks FNC1 its own way (see Gs1Class.cpp).
Encoder BrackwellAsGivenEncoder(); // tilde escapes in the message taken as they stand
Encoder ZintGs1Encoder();          // GS1 mode
Encoder LibdmtxGs1Encoder();       // GS (0x1D) stands for FNC1

} // namespace bench
