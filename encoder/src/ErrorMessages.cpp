/*
 * Maps encoder error numbers to fixed English messages. Numbers 9 to 13 are the structured append
 * faults ParseStructuredAppend returns. Any other number, 0 included, gets the generic text. The
 * strings are literals and are never freed.
 */
#include "tilvane2/ErrorMessages.h"

namespace tilvane2 {

const char* LookupErrorMessage(std::int32_t errorNumber) {
    switch (errorNumber) {
    case 1:
        return "The data encoded exceeds the max capacity of a DataMatrix symbol.";
    case 2:
        return "invalid parameter.";
    case 3:
        return "size parameter is too small.";
    case 8:
        return "Invalid size combination.";
    case 9:
        return "Structural append missing fields.";
    case 10:
        return "Structural append no control block.";
    case 11:
        return "Structural append sequence indicator is incorrect.";
    case 12:
        return "Strucutral append total count is incorrect.";
    case 13:
        return "Structural append invalid field.";
    default:
        return "Unspecified error.";
    }
}

} // namespace tilvane2
