// Runs the third-party reader programs and keeps their files in a private temporary folder.
#pragma once

#include "support/TestFiles.h"
#include <cstdint>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace imagereaders {

struct CommandResult {
    int exitCode = -1;  // the program's exit status; -1 when it did not start or was killed
    std::string output; // everything it wrote to standard output
    std::string errors; // everything it wrote to standard error, or why it did not start
    bool ok() const { return exitCode == 0; }
};

// Starts argv[0] (a full path: no search of PATH, no shell) with the given arguments and an
// empty standard input, and waits for it to end.
CommandResult RunCommand(const std::vector<std::string>& argv);

} // namespace imagereaders
