// The test page: a title, two paragraphs and a borderless table with the encoded data, the font
// family and the barcode string set in the barcode font at 4, 8 and 12 points.
#pragma once

#include <QString>

#include <functional>

class QTextDocument;

// Lays the page out into document, whose layout and text width are already set. The barcode
// string (lines separated by LF) is fetched when its first cell is reached.
void buildTestPage(QTextDocument& document, const QString& data, const QString& family,
                   const std::function<QString()>& barcodeString);
