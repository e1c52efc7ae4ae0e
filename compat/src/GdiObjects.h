// The GDI objects behind the handles (device contexts, brushes, closed metafiles) and the
// process-wide table that maps handles to them. Every call looks its handles up in the table
// first, so a stale or foreign handle is refused, never followed. Handles are numbered, not
// addresses, and never reused, so that a stale handle cannot name a newer object that happens
// to live at the same address. Callers hold the table's mutex for the whole of a call.
#pragma once

#include "compat/metafile_posix.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace compat::detail {

class GdiObject {
public:
    virtual ~GdiObject() = default;
};

class DeviceContext : public GdiObject {
public:
    int mapMode = MM_TEXT;
};

class ScreenContext final : public DeviceContext {};

class SolidBrush final : public GdiObject {
public:
    explicit SolidBrush(COLORREF colour) : colour(colour) {}
    const COLORREF colour;
};

class EnhancedMetafile final : public GdiObject {
public:
    explicit EnhancedMetafile(std::vector<std::uint8_t> bytes) : bytes(std::move(bytes)) {}
    const std::vector<std::uint8_t> bytes;
};

class GdiObjectTable {
public:
    static GdiObjectTable& Instance();

    std::mutex& mutex() { return mutex_; }

    // The new object's handle; null when the table cannot grow.
    const void* Add(std::unique_ptr<GdiObject> object);

    template <class T> T* Find(const void* handle) const {
        const auto found = objects_.find(handle);
        return found == objects_.end() ? nullptr : dynamic_cast<T*>(found->second.get());
    }

    template <class T> std::unique_ptr<T> Take(const void* handle) {
        if (!Find<T>(handle)) {
            return nullptr;
        }
        const auto found = objects_.find(handle);
        std::unique_ptr<T> taken(static_cast<T*>(found->second.release()));
        objects_.erase(found);
        return taken;
    }

    template <class T, class Visit> void ForEach(Visit visit) const {
        for (const auto& entry : objects_) {
            if (auto* object = dynamic_cast<T*>(entry.second.get())) {
                visit(*object);
            }
        }
    }

private:
    std::mutex mutex_;
    std::unordered_map<const void*, std::unique_ptr<GdiObject>> objects_;
    std::uintptr_t issued_ = 0;
};

template <class Handle> Handle HandleOf(const void* handle) {
    return static_cast<Handle>(const_cast<void*>(handle));
}

} // namespace compat::detail
