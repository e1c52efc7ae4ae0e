/*
 * Fills a text document through one cursor. It writes an 18-point title and two 12-point
 * paragraphs in the body font. Then it adds a five-row, two-column table: labels go on the left,
 * and the data, the font family and the barcode string at three sizes go on the right. The barcode
 * string is fetched once and reused for all three size rows.
 */
#include "TestPage.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace {

const char kBodyFamily[] = "Times New Roman";

QTextCharFormat fontFormat(const QString& family, qreal points) {
    QTextCharFormat format;
    format.setFontFamilies({family});
    format.setFontPointSize(points);
    return format;
}

void fillCell(QTextTable* table, int row, int column, const QString& text,
              const QTextCharFormat& format) {
    // Each new cell is empty, so its first cursor position is where the text goes.
    table->cellAt(row, column).firstCursorPosition().insertText(text, format);
}

} // namespace

void buildTestPage(QTextDocument& document, const QString& data, const QString& family,
                   const std::function<QString()>& barcodeString) {
    const QString body = QString::fromLatin1(kBodyFamily);
    const QTextCharFormat title = fontFormat(body, 18);
    const QTextCharFormat text = fontFormat(body, 12);
    // Values are the body text in italics.
    QTextCharFormat value = text;
    value.setFontItalic(true);

    QTextCursor cursor(&document);
    // Each newline ends a paragraph, so the title is followed by an empty one.
    cursor.insertText(QStringLiteral("Glyphwell Test Page\n\n"), title);
    cursor.insertText(
        QStringLiteral("Glyphwell 5.0 is the ultimate tool box to print DataMatrix symbols. Data "
                       "matrix is a variable-size, two-dimensional symbology capable of encoding "
                       "large amount of data. The barcode consists of an array of data cells "
                       "within a distinct perimeter pattern. \n"),
        text);
    cursor.insertText(
        QStringLiteral("Below is the print result by using VTN DareZovuze5 font at 4, 8 and 12 "
                       "points. You can also use the imaging API provided in this package, or use "
                       "ActiveX control if your environment supports it. For more information, "
                       "see user manual.\n\n"),
        text);

    QTextTableFormat tableFormat;
    tableFormat.setCellPadding(4);
    tableFormat.setBorder(0);
    QTextTable* table = cursor.insertTable(5, 2, tableFormat);
    fillCell(table, 0, 0, QStringLiteral("Data Encoded:"), text);
    fillCell(table, 0, 1, data, value);
    fillCell(table, 1, 0, QStringLiteral("Typeface:"), text);
    fillCell(table, 1, 1, family, value);
    fillCell(table, 2, 0, QStringLiteral("4 points:"), text);
    const QString glyphs = barcodeString();
    // The glyphs are set in the chosen family rather than the body font, so the barcode font draws
    // them.
    fillCell(table, 2, 1, glyphs, fontFormat(family, 4));
    fillCell(table, 3, 0, QStringLiteral("8 points:"), text);
    fillCell(table, 3, 1, glyphs, fontFormat(family, 8));
    fillCell(table, 4, 0, QStringLiteral("12 points:"), text);
    fillCell(table, 4, 1, glyphs, fontFormat(family, 12));
}
