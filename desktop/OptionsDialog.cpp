#include "OptionsDialog.h"

#include "Settings.h"
#include "ui_OptionsDialog.h"

#include <QIntValidator>

using namespace settingskeys;

OptionsDialog::OptionsDialog(QSettings* settings, QWidget* parent)
    : QDialog(parent, Qt::WindowFlags()), ui(new Ui::OptionsDialog), settings(settings) {
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    load();
    // Every way of closing ends in done(), which emits finished() before exec() returns.
    connect(this, &QDialog::finished, this, &OptionsDialog::save);
}

OptionsDialog::~OptionsDialog() {
    delete ui;
}

void OptionsDialog::load() {
    ui->comboPixels->addItem(QStringLiteral("1 pixel"), 1);
    for (int n = 2; n <= 9; ++n) {
        ui->comboPixels->addItem(QStringLiteral("%1 pixels").arg(n), n);
    }
    ui->comboPixels->setCurrentIndex(
        ui->comboPixels->findData(readPixelsPerModule(*settings), Qt::UserRole, Qt::MatchExactly));
    ui->colorBack->color = readBackColor(*settings);
    ui->colorFront->color = readForeColor(*settings);
    ui->editModuleSize->setText(readModuleSizeText(*settings));
    // Attached after the text, so that whatever is stored is shown unchanged.
    ui->editResolution->setText(readTargetDpiText(*settings));
    ui->editResolution->setValidator(new QIntValidator(50, 3600, this));
    ui->cbCheckUpdate->setChecked(readCheckUpdate(*settings));
    ui->cbCheckUpdate->hide();
}

void OptionsDialog::save() {
    settings->setValue(kModuleSize, ui->editModuleSize->text());
    settings->setValue(kTargetDpi, ui->editResolution->text());
    settings->setValue(kBackColor, ui->colorBack->color);
    settings->setValue(kForeColor, ui->colorFront->color);
    // With no item chosen (a stored number outside 1-9) the stored number stays.
    const QVariant pixels = ui->comboPixels->currentData();
    settings->setValue(kPixelsPerModule,
                       pixels.isValid() ? pixels : settings->value(kPixelsPerModule, 2));
    settings->setValue(kCheckUpdate, ui->cbCheckUpdate->isChecked());
    settings->sync();
}
