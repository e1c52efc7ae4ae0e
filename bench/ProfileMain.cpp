// dmtx_profile: encodes one corpus class with this project's encoder only, many times over, so
// that a profiler (callgrind, perf) sees nothing but our encodes.
//   dmtx_profile <class index, or gs1> [passes]
#include "Corpus.h"
#include "Encoder.h"
#include "Gs1Class.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#endif

namespace {

std::vector<bench::Message> WithTildesEscaped(const std::vector<bench::Message>& messages) {
    std::vector<bench::Message> escaped;
    bench::Message scratch;
    for (const bench::Message& message : messages) {
        escaped.push_back(bench::EscapeTildes(message, scratch));
    }
    return escaped;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<bench::CorpusClass> corpora = bench::MakeCorpora(300);
    if (argc < 2) {
        for (std::size_t i = 0; i < corpora.size(); ++i) {
            std::printf("%zu %s\n", i, corpora[i].name.c_str());
        }
        std::printf("gs1 GS1 element strings with FNC1\n");
        return 0;
    }
    const int passes = argc > 2 ? std::atoi(argv[2]) : 10;
    const bool gs1 = std::strcmp(argv[1], "gs1") == 0;
    const std::size_t index = std::strtoul(argv[1], nullptr, 10);
    if (!gs1 && index >= corpora.size()) {
        std::fprintf(stderr, "dmtx_profile: no class %s\n", argv[1]);
        return 2;
    }
    // Tildes are escaped beforehand, so that the profile holds the library's work alone.
    const bench::Encoder ours = bench::BrackwellAsGivenEncoder();
    const std::vector<bench::Message> messages =
        gs1 ? bench::OurGs1Messages(300) : WithTildesEscaped(corpora[index].messages);
    long rows = 0;
    // One pass first, so that the counts leave out the tables built at first use.
    for (const bench::Message& message : messages) {
        rows += ours.encode(message).rows;
    }
    CALLGRIND_ZERO_STATS;
    for (int pass = 0; pass < passes; ++pass) {
        for (const bench::Message& message : messages) {
            rows += ours.encode(message).rows;
        }
    }
    std::printf("%s: %ld rows\n", argv[1], rows);
    return 0;
}
