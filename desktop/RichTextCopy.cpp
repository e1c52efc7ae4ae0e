/*
 * Builds an RTF document with a font table naming the barcode font, followed by one paragraph for
 * each non-empty line of the barcode string.
 */
#include "RichTextCopy.h"

#include <QString>

std::string buildRichTextDocument(const std::string& family, int halfPoints,
                                  const std::string& barcodeString) {
    std::string document = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil"
                           "\\fcharset0 " +
                           family + ";}}\r\n\\viewkind4\\uc1\\pard\\f0\\fs" +
                           std::to_string(halfPoints) + " ";
    std::size_t start = 0;
    // Using <= visits the piece after a final LF. For "AB\r\nCD" the pieces are "AB\r" and "CD".
    while (start <= barcodeString.size()) {
        std::size_t end = barcodeString.find('\n', start);
        if (end == std::string::npos) {
            end = barcodeString.size();
        }
        if (end > start) {
            document += barcodeString.substr(start, end - start) + "\\par\r\n";
        }
        start = end + 1;
    }
    return document + "}\r\n";
}
