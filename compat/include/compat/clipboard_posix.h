// Off Windows: the clipboard as a process-wide store with the platform's calls. A program that
// has a desktop clipboard of its own hands what is set on to it through the hook.
#pragma once

#include "compat/win32_types_posix.h"

#include <functional>

#define CF_TEXT 1
#define CF_UNICODETEXT 13
#define CF_ENHMETAFILE 14

// Fails while another thread holds the clipboard open; succeeds again on the thread that holds
// it. There are no windows here: owner is not looked at.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard(); // one call closes it, however often it was opened
// Only while this thread holds the clipboard open. Frees what the store held.
BOOL EmptyClipboard();
// Only while this thread holds the clipboard open; the store owns data from then on and
// returns it, or null when it refused it (the caller then keeps it). Formats: CF_ENHMETAFILE
// (an HENHMETAFILE), and CF_TEXT, CF_UNICODETEXT, registered and other formats (HGLOBAL
// blocks); formats of other GDI objects (bitmaps, palettes, metafile pictures) are refused.
// What the format held before is freed, unless it is the same handle. Refused as well: a null
// handle (no delayed rendering here), one that names no live object of its kind, and one the
// store already holds under another format.
HANDLE SetClipboardData(UINT format, HANDLE data);
// Only while this thread holds the clipboard open; the store keeps ownership.
HANDLE GetClipboardData(UINT format);
// The same name gives the same number, from 0xC000 up; names differing only in the case of
// ASCII letters are the same. 0 for a null or empty name, or one longer than 255 bytes.
UINT RegisterClipboardFormatA(LPCSTR name);

namespace compat {

// Called on the setting thread after the store took data, with the clipboard still open and
// the store unlocked, so the hook may call GetClipboardData. An exception it throws is dropped.
using ClipboardHook = std::function<void(UINT format, HANDLE data)>;
void SetClipboardHook(ClipboardHook hook);

} // namespace compat
