// The Options button: the options dialog, then the preview drawn with what it saved.
#include "EncoderDialog.h"

#include "OptionsDialog.h"

void EncoderDialog::onOptionsButtonClicked() {
    OptionsDialog dialog(&settings, this);
    dialog.exec();
    updateBarcode();
}
