// dmtx_profile: encodes one corpus class with this project's encoder only, many times over, so
// that a profiler (callgrind, perf) sees nothing but our encodes.
//   dmtx_profile <class index, or gs1> [passes]
#include "Corpus.h"
#include "Encoder.h"
#include "Gs1Class.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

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
    const bench::Encoder ours = gs1 ? bench::BrackwellGs1Encoder() : bench::BrackwellEncoder();
    const std::vector<bench::Message> messages =
        gs1 ? bench::OurGs1Messages(300) : corpora[index].messages;
    long rows = 0;
    for (int pass = 0; pass < passes; ++pass) {
        for (const bench::Message& message : messages) {
            rows += ours.encode(message).rows;
        }
    }
    std::printf("%s: %ld rows\n", argv[1], rows);
    return 0;
}
