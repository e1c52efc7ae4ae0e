// Times one encoder over one corpus class and summarises the symbols it produced.
#pragma once

#include "Encoder.h"

#include <vector>

namespace bench {

struct Measurement {
    double microsPerEncode = 0; // best of the timed passes
    double meanArea = 0;        // rows x cols, over successful encodes only
    int failures = 0;
    int nonSquare = 0;
};

// One untimed warm-up pass (which also records the symbols), then timedPasses timed passes.
Measurement Measure(const Encoder& encoder, const std::vector<Message>& messages, int timedPasses);

} // namespace bench
