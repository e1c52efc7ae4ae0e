// Quillery's main window: the data field with its live preview on the left, the symbol and font
// choices, the encoder library's information and the output buttons on the right.
#pragma once

#include "Brackwell.h"

#include <QDialog>
#include <QSettings>
#include <QString>

class QKeyEvent;

namespace Ui {
class EncoderDialog;
}

class EncoderDialog : public QDialog {
    Q_OBJECT
public:
    explicit EncoderDialog(QWidget* parent = nullptr);
    ~EncoderDialog() override;

private slots:
    void onAboutLinkClicked();
    void onOptionsButtonClicked();
    void onHelpButtonClicked();
    void onPrintButtonClicked();
    void onExportButtonClicked();
    void onCopyEMFButtonClicked();
    void onCopyRTFButtonClicked();
    void onFontSizeComboChange(int index);
    void onSizeIDComboChange(int index);
    void onModifierByteChange(const QString& text);
    void keyPressEvent(QKeyEvent* e) override;
    void onDataEncodedChanged();
    void showMessageBox(QString strMsg);

private:
    void fillSizeCombo();
    void fillFontCombos();
    void connectSignals();
    void showXDimension(int index);
    void updateBarcode();
    void updateEncoderInfo();

    Ui::EncoderDialog* ui;
    QSettings settings;
    // The symbol now shown: the last successful encode, owned by the window.
    tilvane2::IDmtxEncodeResult* encodeResult;
};
