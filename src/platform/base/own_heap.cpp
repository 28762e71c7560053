#include "platform/base/own_heap.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <malloc.h>

namespace vyr {
namespace {

// Constant-initialised, so that what is allocated before `main` counts too.
constinit std::atomic<int64_t> gInUse{0};
constinit thread_local size_t tNewCalls = 0;

// As a replaceable `new` must: a handler may free memory and have the request tried again, or throw `bad_alloc`,
// which then reaches the caller of a throwing form and turns into a null pointer in a nothrow one.
void* AllocateOrThrow(std::size_t size) {
    ++tNewCalls;
    if (size == 0) size = 1;
    for (;;) {
        if (void* block = std::malloc(size)) {
            gInUse.fetch_add(static_cast<int64_t>(malloc_usable_size(block)), std::memory_order_relaxed);
            return block;
        }
        const std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void* Allocate(std::size_t size) noexcept {
    try {
        return AllocateOrThrow(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void Release(void* block) noexcept {
    if (!block) return;
    // The size is asked again rather than taken from a sized delete, so that both sides count alike.
    gInUse.fetch_sub(static_cast<int64_t>(malloc_usable_size(block)), std::memory_order_relaxed);
    std::free(block);
}

}  // namespace

int64_t OwnHeapInUse() {
    return gInUse.load(std::memory_order_relaxed);
}

size_t NewCallsOnThisThread() {
    return tNewCalls;
}

}  // namespace vyr

// The replaceable forms without an alignment, for the whole process. The aligned forms stay the library's: they pair
// among themselves, and the program asks for few.
void* operator new(std::size_t size) {
    return vyr::AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return vyr::AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return vyr::Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return vyr::Allocate(size);
}
void operator delete(void* block) noexcept {
    vyr::Release(block);
}
void operator delete[](void* block) noexcept {
    vyr::Release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    vyr::Release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    vyr::Release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    vyr::Release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    vyr::Release(block);
}
