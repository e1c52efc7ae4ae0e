// Solid brushes and their deletion, which every metafile that used the brush records.
#include "compat/metafile_posix.h"

#include "GdiObjects.h"
#include "MetafileRecorder.h"

#include <new>

using compat::detail::GdiObjectTable;
using compat::detail::MetafileRecorder;
using compat::detail::SolidBrush;

HBRUSH CreateSolidBrush(COLORREF colour) {
    auto brush = std::unique_ptr<SolidBrush>(new (std::nothrow) SolidBrush(colour));
    if (!brush) {
        return nullptr;
    }
    GdiObjectTable& table = GdiObjectTable::Instance();
    std::lock_guard<std::mutex> lock(table.mutex());
    return compat::detail::HandleOf<HBRUSH>(table.Add(std::move(brush)));
}

// Brushes are the only objects deleted this way; device contexts and metafiles have their own
// calls.
BOOL DeleteObject(HGDIOBJ object) {
    GdiObjectTable& table = GdiObjectTable::Instance();
    std::lock_guard<std::mutex> lock(table.mutex());
    std::unique_ptr<SolidBrush> brush = table.Take<SolidBrush>(object);
    if (!brush) {
        return FALSE;
    }
    table.ForEach<MetafileRecorder>([&brush](MetafileRecorder& recorder) {
        try {
            recorder.ForgetBrush(*brush);
        } catch (const std::bad_alloc&) {
            // The deletion goes unrecorded; the brush's index is free all the same.
        }
    });
    return TRUE;
}
