// The output actions, the dialogs and the encoder library's information. Not built yet: each
// of them does nothing for now.
#include "EncoderDialog.h"

void EncoderDialog::onAboutLinkClicked() {}

void EncoderDialog::onHelpButtonClicked() {}

void EncoderDialog::updateEncoderInfo() {}
