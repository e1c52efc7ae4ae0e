#include "units/Length.h"

#include <boost/algorithm/string/trim.hpp>
#include <boost/regex.hpp>

#include <charconv>
#include <string>

namespace {

struct UnitPattern {
    const char* expression;
    LengthUnit unit;
};

// Tried in this order; every unit word is optional, so a bare number matches the first.
const UnitPattern kUnitPatterns[] = {
    {R"(([-+]?[0-9]*\.?[0-9]+) *(mils|mil)?)", LengthUnit::Mils},
    {R"(([-+]?[0-9]*\.?[0-9]+) *(hm|high metric|himetric)?)", LengthUnit::Himetric},
    {R"(([-+]?[0-9]*\.?[0-9]+) *(mm|milimeter)?)", LengthUnit::Millimetre},
    {R"(([-+]?[0-9]*\.?[0-9]+) *(cm|centimeter)?)", LengthUnit::Centimetre},
    {R"(([-+]?[0-9]*\.?[0-9]+) *(pt|point|points)?)", LengthUnit::Point},
    {R"(([-+]?[0-9]*\.?[0-9]+) *(in|inch)?)", LengthUnit::Inch},
};

// The longest leading number of the text, as the C library's ASCII-to-double conversion reads
// it, but always with '.' as the decimal point: the desktop program runs under the user's
// locale, where the C conversion would read "0.5" as 0 in a locale with a decimal comma.
double LeadingNumber(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    bool negative = false;
    if (first != last && (*first == '+' || *first == '-')) {
        negative = *first == '-';
        ++first;
    }
    if (first != last && (*first == '+' || *first == '-')) {
        return 0.0; // "+-5" has no number, and from_chars would read the second sign
    }
    double number = 0.0;
    if (std::from_chars(first, last, number).ec != std::errc()) {
        return 0.0;
    }
    return negative ? -number : number;
}

} // namespace

bool parseLength(const char* text, float* value, LengthUnit* unit) {
    *unit = LengthUnit::None;
    std::string trimmed = text != nullptr ? text : "";
    boost::algorithm::trim(trimmed);
    *value = static_cast<float>(LeadingNumber(trimmed));

    for (const UnitPattern& pattern : kUnitPatterns) {
        const boost::regex expression(pattern.expression, boost::regex::perl | boost::regex::icase);
        if (boost::regex_match(trimmed, expression)) {
            *unit = pattern.unit;
            return true;
        }
    }
    return false;
}
