// The clipboard as a process-wide store. One thread at a time holds it open; the store owns
// the data it took and frees it when it is emptied or the format is set again.
#include "compat/clipboard_posix.h"

#include "compat/memory_stream_posix.h"
#include "compat/metafile_posix.h"

#include "HandleChecks.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr UINT kFirstRegisteredFormat = 0xC000;
constexpr UINT kLastRegisteredFormat = 0xFFFF;
constexpr std::size_t kLongestFormatName = 255;

// Formats whose data is a GDI object other than an enhanced metafile (bitmaps, metafile
// pictures, palettes, their display forms and the private GDI range): the store could not
// free them.
bool IsGdiObjectFormat(UINT format) {
    constexpr UINT kBitmap = 2, kMetafilePicture = 3, kPalette = 9, kDisplayBitmap = 0x82,
                   kDisplayMetafilePicture = 0x83, kDisplayEnhancedMetafile = 0x8E,
                   kFirstPrivateGdiObject = 0x300, kLastPrivateGdiObject = 0x3FF;
    return format == kBitmap || format == kMetafilePicture || format == kPalette ||
           format == kDisplayBitmap || format == kDisplayMetafilePicture ||
           format == kDisplayEnhancedMetafile ||
           (format >= kFirstPrivateGdiObject && format <= kLastPrivateGdiObject);
}

bool IsLiveData(UINT format, HANDLE data) {
    if (format == CF_ENHMETAFILE) {
        return compat::detail::IsLiveEnhMetaFile(static_cast<HENHMETAFILE>(data));
    }
    return compat::detail::IsLiveGlobalBlock(data);
}

void Free(UINT format, HANDLE data) {
    if (format == CF_ENHMETAFILE) {
        DeleteEnhMetaFile(static_cast<HENHMETAFILE>(data));
    } else {
        GlobalFree(data);
    }
}

bool SameNameIgnoringCase(const std::string& a, const char* b) {
    const std::size_t length = std::strlen(b);
    return a.size() == length &&
           std::equal(a.begin(), a.end(), b, [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

struct ClipboardStore {
    std::mutex mutex;
    std::optional<std::thread::id> holder;
    std::map<UINT, HANDLE> data;
    std::vector<std::string> formatNames; // the name of format kFirstRegisteredFormat + i
    compat::ClipboardHook hook;

    bool HeldHere() const { return holder == std::this_thread::get_id(); }

    void FreeAll() {
        for (const auto& entry : data) {
            Free(entry.first, entry.second);
        }
        data.clear();
    }
};

// Never destroyed: what is left on the clipboard at exit stays there, as on a desktop.
ClipboardStore& Store() {
    static ClipboardStore* store = new ClipboardStore;
    return *store;
}

bool HeldUnderAnotherFormat(const ClipboardStore& store, UINT format, HANDLE data) {
    return std::any_of(store.data.begin(), store.data.end(), [&](const auto& entry) {
        return entry.first != format && entry.second == data;
    });
}

// Stores data in place of what the format held; false (and nothing changed) when refused. One
// handle under two formats would be freed twice, so it is refused.
bool Put(ClipboardStore& store, UINT format, HANDLE data) {
    if (!store.HeldHere() || format == 0 || IsGdiObjectFormat(format) || !data ||
        !IsLiveData(format, data) || HeldUnderAnotherFormat(store, format, data)) {
        return false;
    }
    const auto found = store.data.find(format);
    if (found == store.data.end()) {
        try {
            store.data.emplace(format, data);
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }
    if (found->second != data) {
        Free(format, found->second);
        found->second = data;
    }
    return true;
}

} // namespace

BOOL OpenClipboard(HWND) {
    ClipboardStore& store = Store();
    std::lock_guard<std::mutex> lock(store.mutex);
    if (store.holder && !store.HeldHere()) {
        return FALSE;
    }
    store.holder = std::this_thread::get_id();
    return TRUE;
}

BOOL CloseClipboard() {
    ClipboardStore& store = Store();
    std::lock_guard<std::mutex> lock(store.mutex);
    if (!store.HeldHere()) {
        return FALSE;
    }
    store.holder.reset();
    return TRUE;
}

BOOL EmptyClipboard() {
    ClipboardStore& store = Store();
    std::lock_guard<std::mutex> lock(store.mutex);
    if (!store.HeldHere()) {
        return FALSE;
    }
    store.FreeAll();
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    ClipboardStore& store = Store();
    compat::ClipboardHook hook;
    {
        std::lock_guard<std::mutex> lock(store.mutex);
        if (!Put(store, format, data)) {
            return nullptr;
        }
        try {
            hook = store.hook;
        } catch (const std::bad_alloc&) {
            return data; // stored; only the hand-over is lost
        }
    }
    // Outside the lock, so that the hook may read the clipboard; no other thread can change
    // it meanwhile, since this thread holds it open.
    if (hook) {
        try {
            hook(format, data);
        } catch (...) {
            // The data is stored whatever the hook did; a C caller must not see an exception.
        }
    }
    return data;
}

HANDLE GetClipboardData(UINT format) {
    ClipboardStore& store = Store();
    std::lock_guard<std::mutex> lock(store.mutex);
    if (!store.HeldHere()) {
        return nullptr;
    }
    const auto found = store.data.find(format);
    return found == store.data.end() ? nullptr : found->second;
}

UINT RegisterClipboardFormatA(LPCSTR name) {
    if (!name || *name == '\0' || std::strlen(name) > kLongestFormatName) {
        return 0;
    }
    ClipboardStore& store = Store();
    std::lock_guard<std::mutex> lock(store.mutex);
    std::vector<std::string>& names = store.formatNames;
    const auto found = std::find_if(names.begin(), names.end(), [name](const std::string& known) {
        return SameNameIgnoringCase(known, name);
    });
    if (found != names.end()) {
        return kFirstRegisteredFormat + static_cast<UINT>(found - names.begin());
    }
    if (names.size() > kLastRegisteredFormat - kFirstRegisteredFormat) {
        return 0;
    }
    try {
        names.emplace_back(name);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return kFirstRegisteredFormat + static_cast<UINT>(names.size() - 1);
}

namespace compat {

void SetClipboardHook(ClipboardHook hook) {
    ClipboardStore& store = Store();
    std::lock_guard<std::mutex> lock(store.mutex);
    store.hook = std::move(hook);
}

} // namespace compat
