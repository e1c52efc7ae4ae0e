// The class of GS1 element strings: FNC1 first and FNC1 after every variable-length field
// that another follows. Each encoder gets the message in the form its interface marks FNC1 in.
#pragma once

#include "Encoder.h"
#include "Table.h"

#include <vector>

namespace bench {

// Measures every encoder, in the order of the other classes' tables, over the GS1 messages.
ClassResult RunGs1Class(int messageCount, int timedPasses);

// The messages as this project's encoder is given them, for profiling.
std::vector<Message> OurGs1Messages(int messageCount);

// One line per encoder on how it was given FNC1.
void PrintGs1Forms();

} // namespace bench
