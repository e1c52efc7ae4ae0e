// The rich-text form of a symbol for the clipboard: the barcode string's lines set in the
// barcode font, so that a word processor shows the symbol at once.
#pragma once

#include <string>

// The clipboard format the rich text is registered under.
inline constexpr char kRichTextFormatName[] = "Rich Text Format";

// The document for a barcode string whose lines are separated by CR LF: the header naming the
// font family (Latin-1) and the size in half-points, one "\par" line per barcode line, and the
// closing brace. Lines are cut at every LF with empty pieces dropped, so every line but the last
// keeps the CR that stood before its LF.
std::string buildRichTextDocument(const std::string& family, int halfPoints,
                                  const std::string& barcodeString);
