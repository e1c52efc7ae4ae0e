/*
 * Chooses between copying each UTF-16 unit as one byte and writing UTF-8 with a byte-order mark,
 * depending on whether every unit fits in a byte.
 */
#include "FieldBytes.h"

#include "tilvane2/EncoderBytes.h"

#include <algorithm>

namespace hesperline {

std::string FieldBytes(BSTR text) {
    const UINT units = SysStringLen(text);
    const OLECHAR* begin = text;
    const OLECHAR* end = text + units;
    // A null BSTR has zero units, so the empty range counts as narrow and gives an empty string.
    const bool narrow = std::all_of(begin, end, [](OLECHAR unit) { return unit <= 0xFF; });
    if (!narrow) {
        return tilvane2::Utf8WithMark(text, units);
    }
    return std::string(begin, end); // each unit's value is its byte
}

} // namespace hesperline
