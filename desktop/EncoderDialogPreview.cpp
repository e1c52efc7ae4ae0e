// The live preview: every change of the data, the size, the modifier byte or the font size
// encodes again and shows the new symbol with its size.
#include "EncoderDialog.h"

#include "PreviewPicture.h"
#include "Settings.h"
#include "SizeNames.h"
#include "WarningBox.h"
#include "tilvane2/EncoderBytes.h"
#include "ui_EncoderDialog.h"

#include <QTextDocument>
#include <QUrl>

#include <string>

namespace {

// The name the picture is stored under in the preview's document; the HTML below must refer to the
// same name.
const char kPreviewResource[] = "barcode2.png";
const char kPreviewHtml[] = "<p> <img src='barcode2.png'/></p>";

std::string encoderBytesOf(const QString& text) {
    return tilvane2::toEncoderBytes(reinterpret_cast<const WCHAR*>(text.utf16()));
}

int itemData(const QComboBox* combo, int index) {
    return combo->itemData(index).toInt(); // 0 for no item
}

// A quarter of the point size in pixels, rounded down.
int modulePixelsFor(int fontSizeHundredths) {
    const int points = fontSizeHundredths / 100;
    // Multiplying by 36864 and dividing by 147456 divides by 4. Font size 800 is 8 points, and 8 *
    // 36864 / 147456 = 2 pixels. Hundredths below a whole point are dropped first, so 850 also
    // gives 2.
    return points * 36864 / 147456;
}

QString actualSizeText(int sizeId) {
    // An id outside the name table gives no name, so -1 shows "Actual Size: (-1)".
    const char* name = sizeId >= 0 && sizeId < kSizeCount ? kSizeNames[sizeId] : "";
    return QStringLiteral("Actual Size: %1(%2)").arg(QLatin1String(name)).arg(sizeId);
}

} // namespace

void EncoderDialog::updateBarcode() {
    const std::string bytes = encoderBytesOf(ui->editDataEncoded->toPlainText());
    // Empty data leaves the preview and the current result as they were.
    if (bytes.empty()) {
        return;
    }
    const int sizeByte = itemData(ui->comboSizeID, ui->comboSizeID->currentIndex());
    const int modifier = ui->ModifierByte->text().toInt(nullptr, 16);
    // The size byte goes in the low eight bits and the hexadecimal modifier above it. Size 30 with
    // modifier "85" gives 30 + 0x85 * 256 = 0x851E. Modifier text that does not read as hex counts
    // as 0.
    const auto word = static_cast<std::uint32_t>(sizeByte + (modifier << 8));

    DataMatrixResult fresh = nullptr;
    if (DataMatrixEncode(bytes.c_str(), word, &fresh) != 0) {
        showWarningBox(QStringLiteral("Error in creating barcodes."));
        return;
    }
    // The old result is freed only after the new one succeeds, so a failed encode keeps the
    // previous symbol for printing and copying.
    if (encodeResult != nullptr) {
        DestroyDataMatrixEncodeResult(encodeResult);
    }
    encodeResult = fresh;

    const int fontSize = itemData(ui->comboFontSize, ui->comboFontSize->currentIndex());
    const QPixmap picture = paintPreviewPicture(encodeResult, modulePixelsFor(fontSize),
                                                toEncoderColour(readForeColor(settings)),
                                                toEncoderColour(readBackColor(settings)));
    // The picture is registered under the resource name before the HTML that refers to it is set.
    ui->editBarcode->document()->addResource(QTextDocument::ImageResource,
                                             QUrl(QString::fromLatin1(kPreviewResource)), picture);
    ui->editBarcode->setHtml(QString::fromLatin1(kPreviewHtml));
    ui->labelActualSize->setText(actualSizeText(DataMatrixResultGetSizeID(encodeResult)));
}

void EncoderDialog::onDataEncodedChanged() {
    const bool present = !ui->editDataEncoded->toPlainText().isEmpty();
    for (QWidget* button :
         {ui->buttonCopyEMF, ui->buttonCopyRTF, ui->buttonExport, ui->buttonPrint}) {
        button->setEnabled(present);
    }
    // Clearing the text only disables the buttons; the last symbol stays shown.
    if (present) {
        updateBarcode();
    }
}

void EncoderDialog::onSizeIDComboChange(int) {
    updateBarcode();
}

void EncoderDialog::onModifierByteChange(const QString&) {
    updateBarcode();
}

void EncoderDialog::onFontSizeComboChange(int index) {
    showXDimension(index);
    updateBarcode();
}

// A quarter of the point size: the width of one module of the barcode font.
void EncoderDialog::showXDimension(int index) {
    const int fontSize = itemData(ui->comboFontSize, index);
    // For font size 800 (8 points): 800 * 512 * 1000 / 14745600 = 27.78 mils, which is a quarter
    // of 8/72 inch, and 27.78 * 0.0254 = 0.706 mm.
    const double mils = static_cast<double>(fontSize * 512) * 1000.0 / 14745600.0;
    const double mm = mils * 2.54 / 1000.0 * 10.0;
    ui->labelXDim->setText(QString::asprintf("<b>%0.2f mils<br/>%0.3f mm", mils, mm));
}
