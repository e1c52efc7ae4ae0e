// The program's one way of reporting a failure: a modal warning box over the active window.
#pragma once

#include <QString>

// Titled "Quillery", with the warning icon and a single OK button; returns when it is closed.
void showWarningBox(const QString& text);
