// The options dialog: pixels per module for raster export, the two colours, the module size and
// resolution for vector output. It loads the settings when made and writes them all back when it
// closes, however it is closed: Cancel saves just as OK does.
#pragma once

#include <QDialog>

class QSettings;

namespace Ui {
class OptionsDialog;
}

class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    // settings is borrowed and must outlive the dialog.
    OptionsDialog(QSettings* settings, QWidget* parent);
    ~OptionsDialog() override;

private:
    void load();
    void save();

    Ui::OptionsDialog* ui;
    QSettings* settings;
};
