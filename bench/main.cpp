// dmtx_bench: encodes each corpus class with this project's encoder and its peers, and prints
// time per encode and mean symbol area side by side.
#include "Corpus.h"
#include "Encoder.h"
#include "Gs1Class.h"
#include "Measure.h"
#include "PngOutput.h"
#include "PreviewRefresh.h"
#include "Table.h"

#include <cstdio>

namespace {

constexpr int kMessagesPerClass = 300;
constexpr int kTimedPasses = 5;

// The order matters: OursEncodedEverything reads measurements[0] as brackwell's, so
// BrackwellEncoder must stay first; it is also the column order of the tables.
std::vector<bench::Encoder> AllEncoders() {
    return {bench::BrackwellEncoder(), bench::ZintEncoder(), bench::ZxingEncoder(),
            bench::LibdmtxEncoder(), bench::Iec16022Encoder()};
}

std::vector<std::string> NamesOf(const std::vector<bench::Encoder>& encoders) {
    std::vector<std::string> names;
    for (const bench::Encoder& encoder : encoders) {
        names.push_back(encoder.name);
    }
    return names;
}

// One Measurement is pushed per encoder, in the same order as encoders, so measurement i lines up
// with names[i].
bench::ClassResult RunClass(const bench::CorpusClass& corpus,
                            const std::vector<bench::Encoder>& encoders) {
    bench::ClassResult result{corpus.name, static_cast<int>(corpus.messages.size()), {}};
    for (const bench::Encoder& encoder : encoders) {
        result.measurements.push_back(bench::Measure(encoder, corpus.messages, kTimedPasses));
    }
    return result;
}

// Our encoder must take every message of every class.
bool OursEncodedEverything(const std::vector<bench::ClassResult>& results) {
    bool all = true;
    for (const bench::ClassResult& result : results) {
        if (result.measurements[0].failures > 0) {
            std::fprintf(stderr, "dmtx_bench: brackwell failed %d messages of '%s'\n",
                         result.measurements[0].failures, result.className.c_str());
            all = false;
        }
    }
    return all;
}

} // namespace

int main() {
    const std::vector<bench::Encoder> encoders = AllEncoders();
    const std::vector<std::string> names = NamesOf(encoders);
    std::printf("Time: best of %d passes over each class after one warm-up pass, in microseconds "
                "per encode.\nArea: mean rows x cols over the successful encodes.\n",
                kTimedPasses);
    std::vector<bench::ClassResult> results;
    // Each table is printed and flushed as soon as its class finishes, so results appear during a
    // long run.
    for (const bench::CorpusClass& corpus : bench::MakeCorpora(kMessagesPerClass)) {
        results.push_back(RunClass(corpus, encoders));
        PrintClassTable(results.back(), names);
        std::fflush(stdout);
    }
    // The GS1 class is measured by its own runner and appended last, so the summary and the final
    // check include it.
    results.push_back(bench::RunGs1Class(kMessagesPerClass, kTimedPasses));
    PrintClassTable(results.back(), names);
    bench::PrintGs1Forms();
    PrintSummary(results, names);
    bench::RunPngOutput();
    bench::RunPreviewRefresh();
    // Every table is still printed when ours fails; only the exit status, 1, reports the failure.
    return OursEncodedEverything(results) ? 0 : 1;
}
