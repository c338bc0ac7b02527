/*
 * Routes the replaced forms of operator new and delete below through Allocate and Release, which
 * keep two running totals on top of malloc and free. The allocation total only grows, while the
 * byte total moves only when a ByteCounting has switched its flag on. The totals are relaxed
 * atomics: each update is exact across threads, but orders no other memory.
 */
#include "AllocationCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<int64_t> g_allocations{0};
std::atomic<int64_t> g_liveBytes{0};
// Asking the allocator for a block's size costs as much as a small allocation: only the
// benchmarks that read the bytes turn it on.
std::atomic<bool> g_countBytes{false};

// malloc(0) may return null, which would pass for exhaustion here, so a request of 0 bytes asks
// for 1.
void* Allocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) {
        if (g_countBytes.load(std::memory_order_relaxed))
            g_liveBytes.fetch_add(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
        return p;
    }
    throw std::bad_alloc();
}

void Release(void* p) {
    // The size has to be read before free, while the block still exists.
    if (p && g_countBytes.load(std::memory_order_relaxed))
        g_liveBytes.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}
}  // namespace

namespace cv::bench {
int64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
int64_t LiveBytes() { return g_liveBytes.load(std::memory_order_relaxed); }
ByteCounting::ByteCounting() { g_countBytes.store(true); }
ByteCounting::~ByteCounting() { g_countBytes.store(false); }
}  // namespace cv::bench

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
