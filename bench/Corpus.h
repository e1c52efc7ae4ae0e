// The message classes the benchmark runs, each generated from a fixed seed.
#pragma once

#include "Encoder.h"

#include <string>
#include <vector>

namespace bench {

struct CorpusClass {
    std::string name;
    std::vector<Message> messages;
};

std::vector<CorpusClass> MakeCorpora(int messagesPerClass);

} // namespace bench
