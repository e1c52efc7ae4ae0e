/*
 * Builds the main window. The constructor fills the size and font combos, selects the saved
 * defaults from settings, and shows the x-dimension and the library information. It then connects
 * the signals and sets the initial text, whose textChanged signal reaches onDataEncodedChanged,
 * before updateBarcode runs directly. encodeResult belongs to the dialog and is released in the
 * destructor through the encoder library's own call. Key handling lets Escape pass to the parent
 * and swallows every other key that reaches the window.
 */
#include "EncoderDialog.h"

#include "LabelClickable.h"
#include "Settings.h"
#include "SizeNames.h"
#include "ui_EncoderDialog.h"

#include <QKeyEvent>
#include <QMessageBox>

namespace {

const char kInitialData[] = "Hello from Quillery";

// findData returns -1 when no item carries the value, and setCurrentIndex(-1) leaves the combo
// with no selection.
void selectItemWithData(QComboBox* combo, int data) {
    combo->setCurrentIndex(
        combo->findData(data, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

} // namespace

EncoderDialog::EncoderDialog(QWidget* parent)
    : QDialog(parent, Qt::WindowFlags()), ui(new Ui::EncoderDialog), encodeResult(nullptr) {
    ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/encoder-gui-window-icon.png")));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    fillSizeCombo();
    // Item data, not position, identifies a size: the two auto entries carry 31 and 30, and each
    // named size carries its own index.
    selectItemWithData(ui->comboSizeID, readDefaultSizeId(settings));
    fillFontCombos();
    selectItemWithData(ui->comboFontSize, readDefaultFontSize(settings));
    // Uses the index just selected, which is -1 when the saved font size matched no item.
    showXDimension(ui->comboFontSize->currentIndex());
    updateEncoderInfo();

    // Connected only now, so that filling and selecting above ran none of the slots.
    connectSignals();
    ui->editDataEncoded->setPlainText(QString::fromLatin1(kInitialData));
    updateBarcode();
}

EncoderDialog::~EncoderDialog() {
    // ui is deleted directly, while encodeResult is released through the encoder library's destroy
    // call rather than delete.
    delete ui;
    if (encodeResult != nullptr) {
        DestroyDataMatrixEncodeResult(encodeResult);
    }
}

void EncoderDialog::fillSizeCombo() {
    ui->comboSizeID->addItem(QStringLiteral("     Auto (31)"), 31);
    ui->comboSizeID->addItem(QStringLiteral("     Auto (30)"), 30);
    for (int id = 0; id < kSizeCount; ++id) {
        // %10s right-aligns the name in ten columns and %2d pads the id, so the ids line up in
        // their parentheses.
        ui->comboSizeID->addItem(QString::asprintf("%10s (%2d)", kSizeNames[id], id), id);
    }
}

void EncoderDialog::fillFontCombos() {
    ui->comboFont->addItem(QStringLiteral("VTN DareZovuze5"));
    for (int points : {4, 6, 8, 10, 12}) {
        // Item data is the size in hundredths of a point, so 8 points stores 800; the copy code
        // divides by 100 again.
        ui->comboFontSize->addItem(QStringLiteral("%1 points").arg(points), points * 100);
    }
}

void EncoderDialog::connectSignals() {
    connect(ui->labelAboutLink, &LabelClickable::clicked, this, &EncoderDialog::onAboutLinkClicked);
    connect(ui->buttonOptions, &QPushButton::clicked, this, &EncoderDialog::onOptionsButtonClicked);
    connect(ui->buttonHelp, &QPushButton::clicked, this, &EncoderDialog::onHelpButtonClicked);
    connect(ui->buttonPrint, &QPushButton::clicked, this, &EncoderDialog::onPrintButtonClicked);
    connect(ui->buttonExport, &QPushButton::clicked, this, &EncoderDialog::onExportButtonClicked);
    connect(ui->comboFontSize, &QComboBox::currentIndexChanged, this,
            &EncoderDialog::onFontSizeComboChange);
    connect(ui->comboSizeID, &QComboBox::currentIndexChanged, this,
            &EncoderDialog::onSizeIDComboChange);
    connect(ui->ModifierByte, &QLineEdit::textChanged, this, &EncoderDialog::onModifierByteChange);
    connect(ui->buttonCopyEMF, &QPushButton::clicked, this, &EncoderDialog::onCopyEMFButtonClicked);
    connect(ui->buttonCopyRTF, &QPushButton::clicked, this, &EncoderDialog::onCopyRTFButtonClicked);
    connect(ui->editDataEncoded, &QPlainTextEdit::textChanged, this,
            &EncoderDialog::onDataEncodedChanged);
}

// Escape goes on to the parent, so it never closes the window; every other key that reaches the
// window stays here and does nothing, so Return presses no button.
void EncoderDialog::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        e->ignore();
    }
}

void EncoderDialog::showMessageBox(QString strMsg) {
    // A parentless modal box; exec blocks until it closes.
    QMessageBox box;
    box.setText(strMsg);
    box.exec();
}
