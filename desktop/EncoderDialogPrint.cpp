// Print Test Page: the test page to a printer chosen in the print dialog, or into a PDF file that
// then opens in the desktop's viewer.
#include "EncoderDialog.h"

#include "TestPage.h"
#include "ui_EncoderDialog.h"

#include <QAbstractTextDocumentLayout>
#include <QDesktopServices>
#include <QFileDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QUrl>

namespace {

// False when the user cancelled: nothing is printed then.
bool choosePrinter(QPrinter& printer, bool toPdf, QWidget* window) {
    if (!toPdf) {
        QPrintDialog dialog(&printer, nullptr);
        return dialog.exec() == QDialog::Accepted;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path =
        QFileDialog::getSaveFileName(window, EncoderDialog::tr("Print to PDF File"),
                                     EncoderDialog::tr(""), EncoderDialog::tr("PDF Files (*.pdf)"));
    if (path.isEmpty()) {
        return false;
    }
    printer.setOutputFileName(path);
    return true;
}

} // namespace

void EncoderDialog::onPrintButtonClicked() {
    if (encodeResult == nullptr) {
        return;
    }
    const bool toPdf = ui->cbPrintPDF->isChecked();
    QPrinter printer(QPrinter::HighResolution);
    if (!choosePrinter(printer, toPdf, this)) {
        return;
    }
    QPainter painter(&printer);
    // A printer or file that cannot be started leaves the page unprinted.
    if (painter.isActive()) {
        painter.setPen(Qt::black);

        QTextDocument document;
        document.documentLayout()->setPaintDevice(&printer);
        document.setTextWidth(printer.pageLayout().paintRectPixels(printer.resolution()).width() *
                              0.98);
        buildTestPage(
            document, ui->editDataEncoded->toPlainText(), ui->comboFont->currentText(), [&] {
                return QString::fromLatin1(DataMatrixResultGetBarcodeString2(encodeResult, "\n"));
            });
        // Drawn once, unclipped, onto the first page: what runs past its edge is cut off.
        document.drawContents(&painter);
        painter.end();
    }

    if (toPdf) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(printer.outputFileName()));
    }
}
