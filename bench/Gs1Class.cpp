/*
 * Makes GS1 element strings from a fixed seed (GTIN, expiry, sometimes a net weight, a batch and
 * often a serial number) and times each entrant encoder on them. MakeMessages builds a new
 * Gs1Picker, which always starts from kGs1Seed, on every call. So RunGs1Class and OurGs1Messages
 * get the same messages for the same count. InForm writes each message in the FNC1 form its
 * entrant takes: "~1" escapes, zint's bracketed AIs, or GS bytes. Measure then times one encoder
 * over all of these forms.
 */
#include "Gs1Class.h"

#include "Encoder.h"

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace bench {

namespace {

constexpr std::uint32_t kGs1Seed = 20261215;
constexpr char kGroupSeparator = 0x1D;

struct Element {
    std::string ai;
    std::string value;
    // True for batch and serial: an FNC1 must follow such a field whenever another element comes
    // after it.
    bool variableLength;
};

using Gs1Message = std::vector<Element>;

class Gs1Picker {
public:
    int Below(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
    std::string Digits(int count) {
        std::string s;
        for (int i = 0; i < count; ++i) {
            s += static_cast<char>('0' + Below(10));
        }
        return s;
    }
    std::string Alphanumeric(int count) {
        static const std::string kSet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        std::string s;
        for (int i = 0; i < count; ++i) {
            s += kSet[Below(static_cast<int>(kSet.size()))];
        }
        return s;
    }
    // YYMMDD, a real day.
    std::string Date() {
        const int month = 1 + Below(12);
        const int day = 1 + Below(28);
        // Years 26 to 31, and days only up to 28, so every month gives a real date.
        return std::to_string(26 + Below(6)) + (month < 10 ? "0" : "") + std::to_string(month) +
               (day < 10 ? "0" : "") + std::to_string(day);
    }

private:
    std::mt19937 rng_{kGs1Seed};
};

// A GTIN-14 with its check digit: weights 3 and 1 from the right, not counting the check digit.
std::string Gtin(Gs1Picker& pick) {
    std::string gtin = pick.Digits(13);
    int sum = 0;
    for (int i = 0; i < 13; ++i) {
        // The weights run 3, 1, 3 … from the left; with 13 digits this is the same as 3, 1 … from
        // the right. For example, a sum of 57 gives check digit (10 - 7) % 10 = 3, and a sum of 60
        // gives (10 - 0) % 10 = 0.
        sum += (gtin[i] - '0') * (i % 2 == 0 ? 3 : 1);
    }
    return gtin + static_cast<char>('0' + (10 - sum % 10) % 10);
}

// GTIN, expiry, sometimes net weight, batch, and often a serial number: what a pharmacy or
// food label carries.
Gs1Message MakeMessage(Gs1Picker& pick) {
    // The net weight appears in about one message in three, the 4 to 10 character batch in all,
    // and the 6 to 12 digit serial in about two in three.
    Gs1Message m{{"01", Gtin(pick), false}, {"17", pick.Date(), false}};
    if (pick.Below(3) == 0) {
        m.push_back({"3103", pick.Digits(6), false});
    }
    m.push_back({"10", pick.Alphanumeric(4 + pick.Below(7)), true});
    if (pick.Below(3) != 0) {
        m.push_back({"21", pick.Digits(6 + pick.Below(7)), true});
    }
    return m;
}

// "[01]...[17]...": zint's GS1 input, which places FNC1 itself.
Message Bracketed(const Gs1Message& m) {
    std::string text;
    for (const Element& e : m) {
        text += "[" + e.ai + "]" + e.value;
    }
    return Message(text.begin(), text.end());
}

// The element string with fnc1 first and after each variable-length field but the last.
Message Separated(const Gs1Message& m, const std::string& fnc1) {
    std::string text = fnc1;
    for (std::size_t i = 0; i < m.size(); ++i) {
        text += m[i].ai + m[i].value;
        // Fixed-length fields and the last field get no separator. For example, with "~1", the
        // elements 01, 17, 10 and 21 give "~101…17…10…~121…".
        if (m[i].variableLength && i + 1 < m.size()) {
            text += fnc1;
        }
    }
    return Message(text.begin(), text.end());
}

enum class Form { Fnc1Escape, Bracketed, GroupSeparators };

struct Entrant {
    Encoder encoder;
    Form form;
    const char* note;
};

std::vector<Entrant> Entrants() {
    return {{BrackwellAsGivenEncoder(), Form::Fnc1Escape, "\"~1\" for FNC1"},
            {ZintGs1Encoder(), Form::Bracketed, "GS1 mode, \"[AI]\" brackets; places FNC1 itself"},
            {ZxingEncoder(), Form::GroupSeparators,
             "no FNC1 in its writer: GS bytes (0x1D), one in front, as data"},
            {LibdmtxGs1Encoder(), Form::GroupSeparators, "GS bytes, one in front, as FNC1"},
            {Iec16022Encoder(), Form::GroupSeparators,
             "no FNC1 in its interface: GS bytes, one in front, as data"}};
}

Message InForm(const Gs1Message& m, Form form) {
    switch (form) {
    case Form::Fnc1Escape:
        return Separated(m, "~1");
    case Form::Bracketed:
        return Bracketed(m);
    case Form::GroupSeparators:
        break;
    }
    // Form::GroupSeparators breaks out of the switch to reach this line.
    return Separated(m, std::string(1, kGroupSeparator));
}

std::vector<Gs1Message> MakeMessages(int count) {
    Gs1Picker pick;
    std::vector<Gs1Message> messages;
    for (int i = 0; i < count; ++i) {
        messages.push_back(MakeMessage(pick));
    }
    return messages;
}

} // namespace

std::vector<Message> OurGs1Messages(int messageCount) {
    std::vector<Message> forms;
    for (const Gs1Message& m : MakeMessages(messageCount)) {
        forms.push_back(InForm(m, Form::Fnc1Escape));
    }
    return forms;
}

ClassResult RunGs1Class(int messageCount, int timedPasses) {
    const std::vector<Gs1Message> messages = MakeMessages(messageCount);
    // The measurements follow the order of Entrants(), one per encoder, all on the same messages.
    ClassResult result{"GS1 element strings with FNC1", messageCount, {}};
    for (const Entrant& entrant : Entrants()) {
        std::vector<Message> forms;
        for (const Gs1Message& m : messages) {
            forms.push_back(InForm(m, entrant.form));
        }
        result.measurements.push_back(Measure(entrant.encoder, forms, timedPasses));
    }
    return result;
}

void PrintGs1Forms() {
    // This lists each entrant's note in the same order as the measurements.
    std::printf("  FNC1 as each encoder was given it:\n");
    for (const Entrant& entrant : Entrants()) {
        std::printf("    %-10s %s\n", entrant.encoder.name.c_str(), entrant.note);
    }
}

} // namespace bench
