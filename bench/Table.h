// Prints the per-class comparison tables and the closing summary.
#pragma once

#include "Measure.h"

#include <string>
#include <vector>

namespace bench {

// Row 0 of measurements is this project's encoder, the others are its peers.
struct ClassResult {
    std::string className;
    int messageCount = 0;
    std::vector<Measurement> measurements;
};

void PrintClassTable(const ClassResult& result, const std::vector<std::string>& encoderNames);
void PrintSummary(const std::vector<ClassResult>& results,
                  const std::vector<std::string>& encoderNames);

} // namespace bench
