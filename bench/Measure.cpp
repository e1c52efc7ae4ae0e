/*
 * Measures one encoder over one message list in two stages. Summarise runs every message once,
 * untimed, and counts failures, non-square symbols and the mean area of the successful symbols.
 * TimedPass then runs the whole list once per pass, and Measure keeps the shortest pass. The time
 * per encode is that shortest pass divided by the message count.
 */
#include "Measure.h"

#include <algorithm>
#include <chrono>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// Encoders are deterministic, so the warm-up pass's symbols stand for every pass.
Measurement Summarise(const Encoder& encoder, const std::vector<Message>& messages) {
    Measurement measurement;
    double areaSum = 0;
    for (const Message& message : messages) {
        const Symbol symbol = encoder.encode(message);
        if (!symbol.ok) {
            ++measurement.failures;
            continue;
        }
        // The area is summed as a double, so a 144 x 144 symbol adds 20736 however many messages
        // there are.
        areaSum += static_cast<double>(symbol.rows) * symbol.cols;
        measurement.nonSquare += symbol.rows != symbol.cols;
    }
    const int successes = static_cast<int>(messages.size()) - measurement.failures;
    // If every message failed, successes is 0 and the mean stays 0 rather than dividing by zero.
    measurement.meanArea = successes > 0 ? areaSum / successes : 0;
    return measurement;
}

// The rows are summed and returned so the encodes have an observable effect.
long TimedPass(const Encoder& encoder, const std::vector<Message>& messages,
               Clock::duration& elapsed) {
    long rowSum = 0;
    const Clock::time_point start = Clock::now();
    for (const Message& message : messages) {
        rowSum += encoder.encode(message).rows;
    }
    elapsed = Clock::now() - start;
    return rowSum;
}

} // namespace

Measurement Measure(const Encoder& encoder, const std::vector<Message>& messages, int timedPasses) {
    Measurement measurement = Summarise(encoder, messages);
    // Starts at the maximum duration so that the first pass always replaces it.
    Clock::duration best = Clock::duration::max();
    volatile long sink = 0;
    for (int pass = 0; pass < timedPasses; ++pass) {
        Clock::duration elapsed{};
        // Adding each pass's row sum to the volatile sink keeps the result of every timed pass in
        // use.
        sink = sink + TimedPass(encoder, messages, elapsed);
        best = std::min(best, elapsed);
    }
    const double micros = std::chrono::duration<double, std::micro>(best).count();
    // An empty list gives 0. Otherwise, for example, a best pass of 3000 us over 300 messages
    // gives 10 us per encode.
    measurement.microsPerEncode = messages.empty() ? 0 : micros / messages.size();
    return measurement;
}

} // namespace bench
