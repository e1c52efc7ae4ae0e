// Recording into a metafile device context: creating it, filling rectangles, closing it.
#include "compat/metafile_posix.h"

#include "GdiObjects.h"
#include "MetafileRecorder.h"

#include <new>
#include <string>

using compat::detail::DeviceContext;
using compat::detail::EnhancedMetafile;
using compat::detail::GdiObjectTable;
using compat::detail::MetafileRecorder;
using compat::detail::SolidBrush;

namespace {

// Far more than an application name and a title need; keeps the header's size in range.
constexpr std::size_t kLongestDescription = 0x10000;

std::size_t LengthOf(const WCHAR* text) {
    return std::char_traits<WCHAR>::length(text);
}

// "application\0title\0\0" with its NULs. An empty title ends the description at the NUL
// pair after the application's name, so nothing beyond that pair is read.
std::u16string DescriptionOf(LPCWSTR description) {
    if (!description) {
        return {};
    }
    const std::size_t application = LengthOf(description);
    const std::size_t title = LengthOf(description + application + 1);
    const std::size_t units = title == 0 ? application + 2 : application + 1 + title + 2;
    return std::u16string(description, units);
}

} // namespace

HDC CreateEnhMetaFileW(HDC reference, LPCWSTR file, const RECT* frame, LPCWSTR description) {
    // Only metafiles in memory are recorded here; a file can be written from their bytes.
    if (file) {
        return nullptr;
    }
    try {
        GdiObjectTable& table = GdiObjectTable::Instance();
        std::lock_guard<std::mutex> lock(table.mutex());
        if (reference && !table.Find<DeviceContext>(reference)) {
            return nullptr;
        }
        std::u16string text = DescriptionOf(description);
        if (text.size() > kLongestDescription) {
            return nullptr;
        }
        auto recorder = std::make_unique<MetafileRecorder>(
            frame ? std::optional<RECT>(*frame) : std::nullopt, std::move(text));
        return compat::detail::HandleOf<HDC>(table.Add(std::move(recorder)));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    GdiObjectTable& table = GdiObjectTable::Instance();
    std::lock_guard<std::mutex> lock(table.mutex());
    auto* recorder = table.Find<MetafileRecorder>(dc);
    const auto* solid = table.Find<SolidBrush>(brush);
    if (!recorder || !solid || !rect) {
        return 0;
    }
    try {
        return recorder->FillRect(*rect, *solid) ? 1 : 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

HENHMETAFILE CloseEnhMetaFile(HDC dc) {
    GdiObjectTable& table = GdiObjectTable::Instance();
    std::lock_guard<std::mutex> lock(table.mutex());
    std::unique_ptr<MetafileRecorder> recorder = table.Take<MetafileRecorder>(dc);
    if (!recorder) {
        return nullptr;
    }
    try {
        auto metafile = std::make_unique<EnhancedMetafile>(recorder->Close());
        return compat::detail::HandleOf<HENHMETAFILE>(table.Add(std::move(metafile)));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
