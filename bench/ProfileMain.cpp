// dmtx_profile: encodes one corpus class with this project's encoder only, many times over, so
// that a profiler (callgrind, perf) sees nothing but our encodes.
//   dmtx_profile <class index> [passes]
#include "Corpus.h"
#include "Encoder.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const std::vector<bench::CorpusClass> corpora = bench::MakeCorpora(300);
    if (argc < 2) {
        for (std::size_t i = 0; i < corpora.size(); ++i) {
            std::printf("%zu %s\n", i, corpora[i].name.c_str());
        }
        return 0;
    }
    const std::size_t index = std::strtoul(argv[1], nullptr, 10);
    const int passes = argc > 2 ? std::atoi(argv[2]) : 10;
    if (index >= corpora.size()) {
        std::fprintf(stderr, "dmtx_profile: no class %zu\n", index);
        return 2;
    }
    const bench::Encoder ours = bench::BrackwellEncoder();
    long rows = 0;
    for (int pass = 0; pass < passes; ++pass) {
        for (const bench::Message& message : corpora[index].messages) {
            rows += ours.encode(message).rows;
        }
    }
    std::printf("%s: %ld rows\n", corpora[index].name.c_str(), rows);
    return 0;
}
