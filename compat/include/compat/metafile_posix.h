// Off Windows: an enhanced-metafile recorder for the GDI calls this system makes. It writes
// the records Windows GDI writes for them, so that metafile readers take its files.
#pragma once

#include "compat/win32_types_posix.h"

typedef DWORD COLORREF; // 0x00BBGGRR
#define RGB(r, g, b)                                                                               \
    ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)(((WORD)(c)) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))

struct HDC__;
typedef HDC__* HDC;
struct HGDIOBJ__;
typedef HGDIOBJ__* HGDIOBJ;
typedef HGDIOBJ HBRUSH;
struct HENHMETAFILE__;
typedef HENHMETAFILE__* HENHMETAFILE;

#define MM_TEXT 1
#define MM_HIMETRIC 3

// The reference device of every metafile is one fixed screen: 1024 x 768 pixels, 271 x 203 mm
// (96 pixels per inch).

// The screen's device context when window is null; null for any window (there are none).
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc); // 1 when dc was the screen's and is released, else 0

// A metafile device context recording in memory; file must be null (null is returned
// otherwise: write a file from GetEnhMetaFileBits). reference is null or a live device
// context: either way the screen above. frame in 0.01 mm; when null, the frame is computed
// from the bounds of the drawing at CloseEnhMetaFile, as GDI does. description is null or
// "application\0title\0\0" and is kept with its NULs (with an empty title, up to the NUL pair
// after the application). Null when it cannot be made.
HDC CreateEnhMetaFileW(HDC reference, LPCWSTR file, const RECT* frame, LPCWSTR description);
// MM_TEXT or MM_HIMETRIC; the previous mode, 0 for another mode or a bad dc.
int SetMapMode(HDC dc, int mode);
HBRUSH CreateSolidBrush(COLORREF colour);
// Fills rect, as given, with a brush from CreateSolidBrush: on a metafile device context only.
// Non-zero on success; 0 for a bad dc, rect or brush, or an extent that does not fit 32 bits.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// Deletes a brush; metafiles being recorded that used it record the deletion. FALSE for
// anything but a live brush.
BOOL DeleteObject(HGDIOBJ object);
// The finished metafile, or null; the device context is gone either way.
HENHMETAFILE CloseEnhMetaFile(HDC dc);
// With a null buffer, the size of the metafile's bytes; else copies up to size bytes and
// returns the number copied (0 on failure).
UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, BYTE* buffer);
BOOL DeleteEnhMetaFile(HENHMETAFILE metafile);
