/*
 * Prints a table of every encoder's measurements for each class, followed by a verdict, and then
 * one summary line per class. Judge considers only peers, rows 1 onward, that had no failures. It
 * finds the fastest of them and checks whether row 0's mean area is no larger than each one's,
 * with a second check that excuses peers that made any non-square symbol. PrintClassTable and
 * PrintSummary both call Judge, and both print a note or dashes when no peer qualifies.
 */
#include "Table.h"

#include <cstdio>

namespace bench {

namespace {

// A peer that refused some message is left out of the verdicts: its time and mean area cover
// a different set of messages. Peers that chose rectangles get a second area verdict without
// them, since this encoder is asked for squares.
struct Verdict {
    int fastestPeer = -1;
    int comparedPeers = 0;
    bool smallestArea = true;
    bool smallestSquareArea = true;
};

void JudgePeer(Verdict& verdict, const std::vector<Measurement>& rows, int peer) {
    ++verdict.comparedPeers;
    // Only a strictly smaller time replaces the fastest, so on a tie the earlier peer stays.
    if (verdict.fastestPeer < 0 ||
        rows[peer].microsPerEncode < rows[verdict.fastestPeer].microsPerEncode) {
        verdict.fastestPeer = peer;
    }
    // An equal area still counts as smallest. A larger area than a peer's clears smallestArea, but
    // smallestSquareArea is cleared only if that peer made no non-square symbol. For example, ours
    // at 400 against a peer at 380 with 5 non-square symbols keeps the square verdict at yes.
    if (rows[0].meanArea > rows[peer].meanArea) {
        verdict.smallestArea = false;
        verdict.smallestSquareArea = verdict.smallestSquareArea && rows[peer].nonSquare > 0;
    }
}

Verdict Judge(const std::vector<Measurement>& rows) {
    Verdict verdict;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].failures == 0) {
            JudgePeer(verdict, rows, static_cast<int>(i));
        }
    }
    return verdict;
}

const char* YesNo(bool value) {
    return value ? "yes" : "no";
}

double OurTimeOverFastest(const std::vector<Measurement>& rows, const Verdict& verdict) {
    // A value above 1 means ours is slower: 12 us against a fastest 8 us prints 1.50x. Callers
    // check comparedPeers first, so fastestPeer is a valid row here.
    return rows[0].microsPerEncode / rows[verdict.fastestPeer].microsPerEncode;
}

void PrintRow(const std::string& name, const Measurement& m) {
    std::printf("  %-10s %12.2f %12.1f %9d %11d\n", name.c_str(), m.microsPerEncode, m.meanArea,
                m.failures, m.nonSquare);
}

void PrintVerdict(const ClassResult& result, const std::vector<std::string>& names) {
    const Verdict verdict = Judge(result.measurements);
    // With no peer compared, fastestPeer stays -1, so the ratio cannot be computed.
    if (verdict.comparedPeers == 0) {
        std::printf("  no peer encoded every message; nothing to compare\n");
        return;
    }
    std::printf("  our time / fastest peer (%s): %.2fx\n", names[verdict.fastestPeer].c_str(),
                OurTimeOverFastest(result.measurements, verdict));
    std::printf("  our mean area <= every peer's: %s; <= every square-only peer's: %s\n",
                YesNo(verdict.smallestArea), YesNo(verdict.smallestSquareArea));
    for (std::size_t i = 1; i < result.measurements.size(); ++i) {
        if (result.measurements[i].failures > 0) {
            std::printf("  (%s left out of both: %d failures)\n", names[i].c_str(),
                        result.measurements[i].failures);
        }
    }
}

} // namespace

void PrintClassTable(const ClassResult& result, const std::vector<std::string>& encoderNames) {
    std::printf("\n%s (%d messages)\n", result.className.c_str(), result.messageCount);
    std::printf("  %-10s %12s %12s %9s %11s\n", "encoder", "us/encode", "mean area", "failures",
                "non-square");
    // encoderNames is indexed in step with measurements, so it must have at least as many entries.
    for (std::size_t i = 0; i < result.measurements.size(); ++i) {
        PrintRow(encoderNames[i], result.measurements[i]);
    }
    PrintVerdict(result, encoderNames);
}

void PrintSummary(const std::vector<ClassResult>& results,
                  const std::vector<std::string>& encoderNames) {
    std::printf("\nSummary\n");
    std::printf("  %-36s %-22s %-14s %s\n", "class", "ours / fastest peer", "area <= all",
                "area <= square-only");
    for (const ClassResult& result : results) {
        const Verdict verdict = Judge(result.measurements);
        if (verdict.comparedPeers == 0) {
            std::printf("  %-36s %-22s %-14s %s\n", result.className.c_str(), "-", "-", "-");
            continue;
        }
        char ratio[64];
        std::snprintf(ratio, sizeof ratio, "%.2fx (%s)",
                      OurTimeOverFastest(result.measurements, verdict),
                      encoderNames[verdict.fastestPeer].c_str());
        std::printf("  %-36s %-22s %-14s %s\n", result.className.c_str(), ratio,
                    YesNo(verdict.smallestArea), YesNo(verdict.smallestSquareArea));
    }
}

} // namespace bench
