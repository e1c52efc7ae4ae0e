// Replaces malloc, calloc, realloc, free and the aligned allocators for the whole program
// (operator new and libpng allocate through them). Counts usable sizes, so every free takes
// back what its allocation added.
#include "HeapPeak.h"

#include <malloc.h>

#include <atomic>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}

namespace {

std::atomic<long long> inUse{0};
std::atomic<long long> peak{0};
std::atomic<long long> start{0};

void* Counted(void* block) {
    if (block) {
        const long long now = inUse += static_cast<long long>(malloc_usable_size(block));
        long long seen = peak.load();
        while (now > seen && !peak.compare_exchange_weak(seen, now)) {
        }
    }
    return block;
}

void Uncount(void* block) {
    if (block) {
        inUse -= static_cast<long long>(malloc_usable_size(block));
    }
}

} // namespace

extern "C" {

void* malloc(std::size_t size) {
    return Counted(__libc_malloc(size));
}

void* calloc(std::size_t count, std::size_t size) {
    return Counted(__libc_calloc(count, size));
}

void* realloc(void* block, std::size_t size) {
    const long long before = block ? static_cast<long long>(malloc_usable_size(block)) : 0;
    void* moved = __libc_realloc(block, size);
    if (!moved && size > 0) {
        return nullptr; // the old block stays, and stays counted
    }
    inUse -= before;
    return Counted(moved);
}

void free(void* block) {
    Uncount(block);
    __libc_free(block);
}

void* memalign(std::size_t alignment, std::size_t size) {
    return Counted(__libc_memalign(alignment, size));
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return Counted(__libc_memalign(alignment, size));
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) {
    *block = Counted(__libc_memalign(alignment, size));
    return *block ? 0 : 12; // ENOMEM
}

} // extern "C"

namespace bench {

void StartHeapPeak() {
    start = inUse.load();
    peak = start.load();
}

std::size_t HeapPeakSinceStart() {
    return static_cast<std::size_t>(peak.load() - start.load());
}

} // namespace bench
