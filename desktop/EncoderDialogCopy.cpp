// Copy (EMF) and Copy (RTF): the symbol now shown onto the clipboard, as a metafile at the size
// the chosen font size gives it in print, or as the barcode string in plain and rich text.
#include "EncoderDialog.h"

#include "RichTextCopy.h"
#include "Settings.h"
#include "compat/clipboard.h"
#include "compat/memory_stream.h"
#include "ui_EncoderDialog.h"

#include <cstring>
#include <string>

namespace {

const char kLineBreak[] = "\r\n";

int fontSizeHundredths(const QComboBox* sizes) {
    return sizes->itemData(sizes->currentIndex()).toInt();
}

// One module of the font in hundredths of a millimetre: 35, 52, 70, 88 and 105 for the items.
int metafileModuleSize(int fontSize) {
    return static_cast<int>(fontSize * 52.9 / 600.0);
}

// A movable block holding the bytes and their NUL; null when it cannot be made or locked.
HGLOBAL blockWithText(const std::string& text) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1);
    if (block == nullptr) {
        return nullptr;
    }
    void* bytes = GlobalLock(block);
    if (bytes == nullptr) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(bytes, text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    return block;
}

// Replaces the clipboard's contents with the text: false when nothing was changed.
bool putPlainText(const std::string& text) {
    if (!OpenClipboard(nullptr)) {
        return false;
    }
    HGLOBAL block = blockWithText(text);
    if (block == nullptr) {
        CloseClipboard();
        return false;
    }
    EmptyClipboard();
    if (SetClipboardData(CF_TEXT, block) == nullptr) {
        GlobalFree(block);
    }
    CloseClipboard();
    return true;
}

// Adds the rich text beside what the clipboard holds.
void addRichText(const std::string& document) {
    HGLOBAL block = blockWithText(document);
    if (block == nullptr) {
        return;
    }
    if (!OpenClipboard(nullptr)) {
        GlobalFree(block);
        return;
    }
    if (SetClipboardData(RegisterClipboardFormatA(kRichTextFormatName), block) == nullptr) {
        GlobalFree(block);
    }
    CloseClipboard();
}

} // namespace

void EncoderDialog::onCopyEMFButtonClicked() {
    if (encodeResult == nullptr) {
        return;
    }
    PaintDataMatrixImageClipboard(encodeResult,
                                  metafileModuleSize(fontSizeHundredths(ui->comboFontSize)),
                                  readTargetDpi(settings), toEncoderColour(readForeColor(settings)),
                                  toEncoderColour(readBackColor(settings)));
}

void EncoderDialog::onCopyRTFButtonClicked() {
    if (encodeResult == nullptr) {
        return;
    }
    const char* barcode = DataMatrixResultGetBarcodeString2(encodeResult, kLineBreak);
    const std::string barcodeString = barcode != nullptr ? barcode : "";
    if (!putPlainText(barcodeString)) {
        return;
    }
    const std::string family = ui->comboFont->currentText().toLatin1().toStdString();
    const int halfPoints = fontSizeHundredths(ui->comboFontSize) / 100 * 2;
    addRichText(buildRichTextDocument(family, halfPoints, barcodeString));
}
