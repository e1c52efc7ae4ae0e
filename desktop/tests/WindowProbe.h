// Reads the main window as a person sees it, through its widgets' object names.
#pragma once

#include "oracle/DecoderOracle.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <string>

// The named child; the test program stops when the form has no such widget.
template <class T> T* widgetOf(QWidget& window, const char* name) {
    T* child = window.findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr) {
        qFatal("the window has no %s named %s", T::staticMetaObject.className(), name);
    }
    return child;
}

// Types text into a widget one key press at a time, each carrying one character (any character,
// unlike QTest::keyClicks); a line feed is the Return key.
void typeText(QWidget* widget, const QString& text);

// The picture stored in the preview's document under "barcode2.png" (null when none loads).
QImage previewImage(QWidget& window);

// The actual-size line, "Actual Size: <rows> x <cols>(<size id>)"; ok false when it reads
// otherwise.
struct ActualSize {
    bool ok = false;
    int rows = 0, cols = 0, sizeId = -1;
};
ActualSize readActualSize(QWidget& window);

// A picture that shows one symbol edge to edge, decoded by zxing-cpp.
oracle::Decoded decodePicture(const QImage& picture, int rows, int cols);

// What the encoder library draws for these bytes and this SizeID word at the given module size:
// the picture the preview must show. Null when the library refuses the word.
QImage libraryPicture(const std::string& bytes, std::uint32_t word, int modulePixels,
                      std::uint32_t fore = 0x000000, std::uint32_t back = 0xFFFFFF);

std::string bytesOf(const oracle::Decoded& decoded);
