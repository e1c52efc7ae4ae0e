// Global memory blocks. A fixed block's handle is its address; a moveable block's handle is an
// odd number, issued once, so that the bytes can move while the handle stays and a stale handle
// never names a newer block. The bytes of a new or grown block are zero whatever the flags ask,
// so no block holds undefined bytes.
#include "compat/memory_stream_posix.h"

#include "HandleChecks.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>

namespace {

struct FreeBytes {
    void operator()(BYTE* bytes) const { std::free(bytes); }
};
using Bytes = std::unique_ptr<BYTE, FreeBytes>;

Bytes AllocateZeroed(SIZE_T bytes) {
    return Bytes(static_cast<BYTE*>(std::calloc(bytes == 0 ? 1 : bytes, 1)));
}

struct Block {
    Bytes data; // capacity bytes; null for an empty moveable block
    SIZE_T size = 0;
    SIZE_T capacity = 0;
    bool moveable = false;
    UINT locks = 0;
};

class BlockTable {
public:
    std::mutex mutex;

    Block* Find(HGLOBAL handle) {
        const auto found = blocks_.find(handle);
        return found == blocks_.end() ? nullptr : found->second.get();
    }

    // Null when the table cannot grow; the block is then released.
    HGLOBAL Add(std::unique_ptr<Block> block) {
        const bool moveable = block->moveable;
        HGLOBAL handle = moveable ? reinterpret_cast<HGLOBAL>(2 * (issuedMoveable_ + 1) + 1)
                                  : static_cast<HGLOBAL>(block->data.get());
        try {
            blocks_.emplace(handle, std::move(block));
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        issuedMoveable_ += moveable ? 1 : 0;
        return handle;
    }

    // Moving an entry to another key allocates nothing, so it cannot fail.
    void Rekey(HGLOBAL from, HGLOBAL to) {
        auto entry = blocks_.extract(from);
        entry.key() = to;
        blocks_.insert(std::move(entry));
    }

    bool Remove(HGLOBAL handle) { return blocks_.erase(handle) == 1; }

private:
    std::unordered_map<HGLOBAL, std::unique_ptr<Block>> blocks_;
    std::uintptr_t issuedMoveable_ = 0;
};

// Never destroyed, so that blocks freed from other objects' destructors at exit still find it.
BlockTable& Blocks() {
    static BlockTable* table = new BlockTable;
    return *table;
}

// Capacity at least doubles, so that a block grown a little at a time is copied only a
// logarithmic number of times.
bool Enlarge(Block& block, SIZE_T bytes) {
    SIZE_T capacity = bytes;
    if (block.capacity <= std::numeric_limits<SIZE_T>::max() / 2) {
        capacity = std::max(bytes, block.capacity * 2);
    }
    BYTE* grown = static_cast<BYTE*>(std::realloc(block.data.get(), capacity));
    if (!grown) {
        return false;
    }
    block.data.release();
    block.data.reset(grown);
    block.capacity = capacity;
    return true;
}

// Bytes that come into view are zero, also after a shrink and a regrowth.
void Resize(Block& block, SIZE_T bytes) {
    if (bytes > block.size) {
        std::memset(block.data.get() + block.size, 0, bytes - block.size);
    }
    block.size = bytes;
}

// A fixed block that has to move gets a new address and therefore a new handle.
HGLOBAL MoveFixed(BlockTable& table, HGLOBAL handle, Block& block, SIZE_T bytes) {
    Bytes moved = AllocateZeroed(bytes);
    if (!moved) {
        return nullptr;
    }
    std::memcpy(moved.get(), block.data.get(), block.size);
    block.data = std::move(moved);
    block.size = bytes;
    block.capacity = bytes;
    table.Rekey(handle, block.data.get());
    return block.data.get();
}

} // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
    auto block = std::unique_ptr<Block>(new (std::nothrow) Block);
    if (!block) {
        return nullptr;
    }
    block->moveable = (flags & GMEM_MOVEABLE) != 0;
    if (!block->moveable || bytes > 0) {
        block->data = AllocateZeroed(bytes);
        if (!block->data) {
            return nullptr;
        }
        block->size = bytes;
        block->capacity = bytes;
    }
    BlockTable& table = Blocks();
    std::lock_guard<std::mutex> lock(table.mutex);
    return table.Add(std::move(block));
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, SIZE_T bytes, UINT flags) {
    BlockTable& table = Blocks();
    std::lock_guard<std::mutex> lock(table.mutex);
    Block* block = table.Find(handle);
    if (!block) {
        return nullptr;
    }
    if (bytes > block->capacity) {
        if (!block->moveable) {
            return (flags & GMEM_MOVEABLE) ? MoveFixed(table, handle, *block, bytes) : nullptr;
        }
        if (!Enlarge(*block, bytes)) {
            return nullptr;
        }
    }
    Resize(*block, bytes);
    return handle;
}

void* GlobalLock(HGLOBAL handle) {
    BlockTable& table = Blocks();
    std::lock_guard<std::mutex> lock(table.mutex);
    Block* block = table.Find(handle);
    // An empty moveable block has no address, as a discarded block on Windows.
    if (!block || !block->data || (block->moveable && block->size == 0)) {
        return nullptr;
    }
    if (block->moveable) {
        ++block->locks;
    }
    return block->data.get();
}

BOOL GlobalUnlock(HGLOBAL handle) {
    BlockTable& table = Blocks();
    std::lock_guard<std::mutex> lock(table.mutex);
    Block* block = table.Find(handle);
    if (!block || block->locks == 0) {
        return FALSE;
    }
    --block->locks;
    return block->locks > 0 ? TRUE : FALSE;
}

SIZE_T GlobalSize(HGLOBAL handle) {
    BlockTable& table = Blocks();
    std::lock_guard<std::mutex> lock(table.mutex);
    const Block* block = table.Find(handle);
    return block ? block->size : 0;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
    BlockTable& table = Blocks();
    std::lock_guard<std::mutex> lock(table.mutex);
    return table.Remove(handle) ? nullptr : handle;
}

namespace compat::detail {

bool IsLiveGlobalBlock(HGLOBAL handle) {
    BlockTable& table = Blocks();
    std::lock_guard<std::mutex> lock(table.mutex);
    return table.Find(handle) != nullptr;
}

} // namespace compat::detail
