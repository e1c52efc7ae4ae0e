// A COM stream over a global memory block. The stream's size is the block's size: writing past
// the end grows the block, SetSize resizes it, and the position may lie beyond the end.
#include "compat/memory_stream_posix.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <new>

namespace {

// The largest size a block can have; Write and Resize refuse any end beyond it.
constexpr std::uint64_t kLargestSize = std::numeric_limits<SIZE_T>::max();

// Locks a block for the lifetime of the object.
class LockedBlock {
public:
    // bytes_ is null when GlobalLock refuses, as for an unknown handle or an empty moveable block;
    // the destructor then skips the unlock, so only a lock that was taken is released.
    explicit LockedBlock(HGLOBAL block)
        : block_(block), bytes_(static_cast<BYTE*>(GlobalLock(block))) {}
    ~LockedBlock() {
        if (bytes_) {
            GlobalUnlock(block_);
        }
    }
    // Copying is deleted so that one lock is never released twice.
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;

    BYTE* bytes() const { return bytes_; }

private:
    HGLOBAL block_;
    BYTE* bytes_;
};

class HGlobalStream final : public IStream {
public:
    HGlobalStream(HGLOBAL block, bool deleteOnRelease)
        : block_(block), deleteOnRelease_(deleteOnRelease) {}

    HGLOBAL block() const { return block_; }

    HRESULT QueryInterface(REFIID iid, void** out) override {
        if (!out) {
            return E_POINTER;
        }
        if (iid == IID_IUnknown || iid == IID_ISequentialStream || iid == IID_IStream) {
            AddRef();
            *out = static_cast<IStream*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }

    ULONG AddRef() override { return ++references_; }

    // Returns the count after the decrement; at zero the stream deletes itself, and since the
    // destructor is private this is the only way it is destroyed.
    ULONG Release() override {
        const ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

    HRESULT Read(void* buffer, ULONG count, ULONG* read) override {
        SetIfGiven(read, 0);
        if (!buffer) {
            return STG_E_INVALIDPOINTER;
        }
        const std::uint64_t size = GlobalSize(block_);
        // A position at or past the end reads nothing and still succeeds. Example: size 10,
        // position 8 and count 5 give taken 2.
        if (count == 0 || position_ >= size) {
            return S_OK;
        }
        const ULONG taken = static_cast<ULONG>(std::min<std::uint64_t>(count, size - position_));
        LockedBlock locked(block_);
        if (!locked.bytes()) {
            return STG_E_INVALIDFUNCTION;
        }
        std::memcpy(buffer, locked.bytes() + position_, taken);
        position_ += taken;
        SetIfGiven(read, taken);
        return S_OK;
    }

    HRESULT Write(const void* buffer, ULONG count, ULONG* written) override {
        SetIfGiven(written, 0);
        if (!buffer) {
            return STG_E_INVALIDPOINTER;
        }
        if (count == 0) {
            return S_OK;
        }
        // Rejects a write whose end would pass kLargestSize, and is written so that the sum itself
        // cannot overflow.
        if (position_ > kLargestSize - count) {
            return STG_E_MEDIUMFULL;
        }
        const std::uint64_t end = position_ + count;
        // Writing 4 bytes at position 20 of a 10-byte block first grows the block to 24;
        // GlobalReAlloc zeroes bytes 10 to 19, so the gap reads as zeros.
        if (end > GlobalSize(block_) && !Resize(end)) {
            return STG_E_MEDIUMFULL;
        }
        LockedBlock locked(block_);
        if (!locked.bytes()) {
            return STG_E_MEDIUMFULL;
        }
        std::memcpy(locked.bytes() + position_, buffer, count);
        position_ = end;
        SetIfGiven(written, count);
        return S_OK;
    }

    HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override {
        std::uint64_t base = 0;
        switch (origin) {
        case STREAM_SEEK_SET:
            break;
        case STREAM_SEEK_CUR:
            base = position_;
            break;
        case STREAM_SEEK_END:
            base = GlobalSize(block_);
            break;
        default:
            return STG_E_INVALIDFUNCTION;
        }
        std::uint64_t target = 0;
        // Seeking beyond the end is allowed; only a target before 0 or past 64 bits fails, and it
        // leaves the position unchanged.
        if (!Offset(base, move.QuadPart, target)) {
            return STG_E_INVALIDFUNCTION;
        }
        position_ = target;
        if (newPosition) {
            newPosition->QuadPart = position_;
        }
        return S_OK;
    }

    HRESULT SetSize(ULARGE_INTEGER newSize) override {
        return Resize(newSize.QuadPart) ? S_OK : STG_E_MEDIUMFULL;
    }

private:
    // Frees the block under its current handle, which may differ from the one given at
    // construction.
    ~HGlobalStream() {
        if (deleteOnRelease_) {
            GlobalFree(block_);
        }
    }

    static void SetIfGiven(ULONG* out, ULONG value) {
        if (out) {
            *out = value;
        }
    }

    // False when the result would lie before the start or beyond 64 bits.
    static bool Offset(std::uint64_t base, std::int64_t move, std::uint64_t& target) {
        // Negating as unsigned keeps the most negative move exact: -2^63 becomes distance 2^63
        // without signed overflow.
        const std::uint64_t distance =
            move < 0 ? 0 - static_cast<std::uint64_t>(move) : static_cast<std::uint64_t>(move);
        if (move < 0 ? distance > base
                     : distance > std::numeric_limits<std::uint64_t>::max() - base) {
            return false;
        }
        target = move < 0 ? base - distance : base + distance;
        return true;
    }

    // A fixed block moves when it grows; the stream follows it to its new handle.
    bool Resize(std::uint64_t bytes) {
        if (bytes > kLargestSize) {
            return false;
        }
        // GMEM_MOVEABLE lets a fixed block that must grow move to a new address; block_ then takes
        // the new handle, so later reads, writes and the free on release follow it.
        HGLOBAL resized = GlobalReAlloc(block_, static_cast<SIZE_T>(bytes), GMEM_MOVEABLE);
        if (!resized) {
            return false;
        }
        block_ = resized;
        return true;
    }

    std::atomic<ULONG> references_{1};
    HGLOBAL block_;
    const bool deleteOnRelease_;
    // May exceed the block's size after Seek; only Write grows the block to reach it.
    std::uint64_t position_ = 0;
};

} // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, IStream** stream) {
    if (!stream) {
        return E_INVALIDARG;
    }
    *stream = nullptr;
    // With no block given, an empty moveable block is allocated here, and it is freed again only
    // if the stream cannot be made.
    const bool ownBlock = block == nullptr;
    if (ownBlock) {
        block = GlobalAlloc(GMEM_MOVEABLE, 0);
        if (!block) {
            return E_OUTOFMEMORY;
        }
    }
    auto* created = new (std::nothrow) HGlobalStream(block, deleteOnRelease != FALSE);
    if (!created) {
        if (ownBlock) {
            GlobalFree(block);
        }
        return E_OUTOFMEMORY;
    }
    *stream = created;
    return S_OK;
}

HRESULT GetHGlobalFromStream(IStream* stream, HGLOBAL* block) {
    if (!block) {
        return E_INVALIDARG;
    }
    *block = nullptr;
    // Streams not made by CreateStreamOnHGlobal are refused. The block returned is the current
    // one, which differs from the handle passed in once a fixed block has moved.
    const auto* ours = dynamic_cast<const HGlobalStream*>(stream);
    if (!ours) {
        return E_INVALIDARG;
    }
    *block = ours->block();
    return S_OK;
}
