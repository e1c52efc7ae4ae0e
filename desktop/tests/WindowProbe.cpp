/*
 * Helpers that drive and read the main window: typing, the preview picture, the actual-size label,
 * and decoding. libraryPicture builds, independently, the picture the library itself paints, which
 * tests compare against the preview.
 */
#include "WindowProbe.h"

#include "Brackwell.h"
#include "compat/memory_stream.h"

#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>

void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c == u'\n') {
            QTest::keyClick(widget, Qt::Key_Return);
        } else {
            // Qt::Key_unknown carries the character only as text, so characters with no key code
            // can still be typed.
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

QImage previewImage(QWidget& window) {
    QTextDocument* document = widgetOf<QTextEdit>(window, "editBarcode")->document();
    const QVariant picture =
        document->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("barcode2.png")));
    // If the resource is missing, the cast yields a null pixmap and therefore a null image.
    return qvariant_cast<QPixmap>(picture).toImage();
}

ActualSize readActualSize(QWidget& window) {
    // The pattern is static, so it is compiled once; because it is anchored, any extra text makes
    // the label unreadable.
    static const QRegularExpression line(
        QStringLiteral("^Actual Size: (\\d+) x (\\d+)\\((\\d+)\\)$"));
    const QRegularExpressionMatch match =
        line.match(widgetOf<QLabel>(window, "labelActualSize")->text());
    if (!match.hasMatch()) {
        return {};
    }
    return {true, match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()};
}

// Copies the image row by row, because QImage rows are padded to 32-bit boundaries: a 5-pixel-wide
// row takes 8 bytes, yet only 5 are pixels.
oracle::Decoded decodePicture(const QImage& picture, int rows, int cols) {
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    oracle::GreyImage image;
    image.width = grey.width();
    image.height = grey.height();
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        image.pixels.insert(image.pixels.end(), line, line + grey.width());
    }
    return oracle::decodeImageWithZxing(image, {rows, cols});
}

QImage libraryPicture(const std::string& bytes, std::uint32_t word, int modulePixels,
                      std::uint32_t fore, std::uint32_t back) {
    DataMatrixResult result = nullptr;
    if (DataMatrixEncode(bytes.c_str(), word, &result) != 0) {
        return QImage();
    }
    IStream* stream = nullptr;
    // Passing TRUE makes the stream own its memory block, so the picture is decoded from the block
    // before Release frees it.
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    PaintDataMatrixImageRaster2(result, stream, modulePixels, fore, back, 0);
    DestroyDataMatrixEncodeResult(result);
    HGLOBAL block = nullptr;
    GetHGlobalFromStream(stream, &block);
    QImage picture;
    picture.loadFromData(static_cast<const uchar*>(GlobalLock(block)),
                         static_cast<int>(GlobalSize(block)));
    GlobalUnlock(block);
    stream->Release();
    return picture;
}

std::string bytesOf(const oracle::Decoded& decoded) {
    return std::string(decoded.bytes.begin(), decoded.bytes.end());
}
