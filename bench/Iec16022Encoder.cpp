// iec16022: automatic size and automatic encodation (0 x 0 and a null encoding string).
#include "Encoder.h"

#include <cstdlib>

extern "C" {
#include <iec16022ecc200.h>
}

namespace bench {

namespace {

// iec16022ecc200 takes a non-const pointer, so it gets a copy rather than the corpus. It
// returns the module grid and, when asked to choose, the encoding it chose; both are malloc'd.
Symbol Encode(const Message& message, Message& scratch) {
    scratch = message;
    int width = 0;
    int height = 0;
    char* encoding = nullptr;
    unsigned char* grid =
        iec16022ecc200(&width, &height, &encoding, static_cast<int>(scratch.size()), scratch.data(),
                       nullptr, nullptr, nullptr);
    std::free(encoding);
    if (grid == nullptr) {
        return {};
    }
    std::free(grid);
    return {height, width, true};
}

} // namespace

Encoder Iec16022Encoder() {
    return {"iec16022", [scratch = Message()](const Message& message) mutable {
                return Encode(message, scratch);
            }};
}

} // namespace bench
