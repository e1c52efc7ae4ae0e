// The main of every desktop test program: a settings store private to the run (never the
// user's own), the off-screen platform unless another is asked for, and the program's names.
#pragma once

#include <functional>

// Runs the tests (made by run, after the application object) and returns their exit code.
int runQuilleryTest(int argc, char** argv, const std::function<int(int, char**)>& run);

// Empties the private store; the next QSettings sees no keys.
void clearSettings();

#define QUILLERY_TEST_MAIN(TestClass)                                                              \
    int main(int argc, char** argv) {                                                              \
        return runQuilleryTest(argc, argv, [](int count, char** args) {                            \
            TestClass test;                                                                        \
            return QTest::qExec(&test, count, args);                                               \
        });                                                                                        \
    }
