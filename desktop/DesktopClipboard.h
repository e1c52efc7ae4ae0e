// Hands what the program puts on its clipboard (the platform layer's store) on to the desktop's
// clipboard, so that other programs can paste it: the metafile as image/emf and image/x-emf,
// the text as text/plain, the rich text as text/rtf and text/richtext.
#pragma once

// Once, after the application object exists. Each time data is set, the desktop's clipboard gets
// everything the store then holds of those three formats.
void installDesktopClipboard();
