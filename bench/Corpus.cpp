#include "Corpus.h"

#include <random>

// Every class but the random bytes draws from alphabets without '~', so every encoder sees them
// unchanged. The random bytes do contain '~'; BrackwellEncoder escapes it as "~~", which carries
// the same message.

namespace bench {

namespace {

constexpr std::uint32_t kSeed = 20160224;

// rng() % n rather than a distribution: std::mt19937 output is the same on every standard
// library, the distributions are not, and the slight bias does not matter here.
class Picker {
public:
    explicit Picker(std::uint32_t seed) : rng_(seed) {}
    int Below(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
    char From(const std::string& alphabet) {
        return alphabet[Below(static_cast<int>(alphabet.size()))];
    }

private:
    std::mt19937 rng_;
};

const std::string kUpperAndDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
const std::string kLower = "abcdefghijklmnopqrstuvwxyz";
const std::string kDigits = "0123456789";
const std::string kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string kUrlPath = "abcdefghijklmnopqrstuvwxyz0123456789/.-?=";

Message ToMessage(const std::string& text) {
    return Message(text.begin(), text.end());
}

Message ToMessage(Message bytes) {
    return bytes;
}

std::string Draw(Picker& pick, const std::string& alphabet, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) {
        text += pick.From(alphabet);
    }
    return text;
}

// Short label fields: lot and batch numbers and dates, 8 to 12 characters.
std::string LotOrDate(Picker& pick) {
    switch (pick.Below(5)) {
    case 0: // LOT24A1187
        return "LOT" + Draw(pick, kDigits, 2) + pick.From(kUpper) +
               Draw(pick, kDigits, 2 + pick.Below(4));
    case 1: // 2026-12-15
        return "20" + Draw(pick, kDigits, 2) + "-" + Draw(pick, "01", 1) + Draw(pick, kDigits, 1) +
               "-" + Draw(pick, "012", 1) + Draw(pick, kDigits, 1);
    case 2: // 20261215
        return "20" + Draw(pick, kDigits, 6);
    case 3: // B4711/0815
        return pick.From(kUpper) + Draw(pick, kDigits, 4) + "/" +
               Draw(pick, kDigits, 2 + pick.Below(4));
    default: // A1B2C3D4E5
        return Draw(pick, kUpperAndDigits, 8 + pick.Below(5));
    }
}

std::string UpperAndDigits(Picker& pick) {
    return Draw(pick, kUpperAndDigits, 20);
}

std::string Url(Picker& pick) {
    static const char* const kTopLevel[] = {".com", ".org", ".net", ".io"};
    std::string url = "https://" + Draw(pick, kLower, 5 + pick.Below(8)) + kTopLevel[pick.Below(4)];
    url += '/';
    return url + Draw(pick, kUrlPath, 60 - static_cast<int>(url.size()));
}

std::string DigitsWithFewLetters(Picker& pick) {
    std::string text = Draw(pick, kDigits, 40);
    const int letters = 2 + pick.Below(3);
    for (int i = 0; i < letters; ++i) {
        text[pick.Below(40)] = pick.From(kUpper);
    }
    return text;
}

std::string Words(Picker& pick) {
    constexpr int kLength = 300;
    std::string text;
    while (static_cast<int>(text.size()) < kLength) {
        if (!text.empty()) {
            text += ' ';
        }
        text += Draw(pick, kLower, 2 + pick.Below(8));
    }
    text.resize(kLength);
    if (text.back() == ' ') {
        text.back() = pick.From(kLower);
    }
    return text;
}

std::string LongDigits(Picker& pick) {
    return Draw(pick, kDigits, 1000);
}

Message RandomBytes(Picker& pick) {
    Message bytes(1200);
    for (auto& byte : bytes) {
        byte = static_cast<std::uint8_t>(pick.Below(256));
    }
    return bytes;
}

template <class Generate>
CorpusClass MakeClass(const std::string& name, int count, Picker& pick, Generate generate) {
    CorpusClass corpus{name, {}};
    for (int i = 0; i < count; ++i) {
        corpus.messages.push_back(ToMessage(generate(pick)));
    }
    return corpus;
}

} // namespace

std::vector<CorpusClass> MakeCorpora(int messagesPerClass) {
    Picker pick(kSeed);
    const int n = messagesPerClass;
    std::vector<CorpusClass> corpora;
    // A picker of its own, so the classes below keep the messages they always had.
    Picker labelPick(kSeed + 1);
    corpora.push_back(MakeClass("8-12 characters: lots and dates", n, labelPick, LotOrDate));
    corpora.push_back(MakeClass("20 upper-case letters and digits", n, pick, UpperAndDigits));
    corpora.push_back(MakeClass("60-character URL", n, pick, Url));
    corpora.push_back(MakeClass("40 digits with a few letters", n, pick, DigitsWithFewLetters));
    corpora.push_back(MakeClass("300 characters of lower-case words", n, pick, Words));
    corpora.push_back(MakeClass("1000 digits", n, pick, LongDigits));
    corpora.push_back(MakeClass("1200 random bytes", n, pick, RandomBytes));
    return corpora;
}

} // namespace bench
