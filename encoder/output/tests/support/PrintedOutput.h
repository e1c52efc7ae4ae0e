// What a call prints on standard output and standard error, for tests that bound it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace testsupport {

template <class Call> std::string PrintedBy(Call call) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    call();
    const std::string errors = testing::internal::GetCapturedStderr();
    return testing::internal::GetCapturedStdout() + errors;
}

// The most a painting call may print: the PNG library gives a line to each header check that
// fails and one to its error, five for the worst header.
inline constexpr long kFewLines = 5;

inline long LinesIn(const std::string& text) {
    return static_cast<long>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace testsupport
