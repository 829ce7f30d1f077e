#include "engine/base/SlabPool.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_SLAB_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_SLAB_POOL_OFF 1
#endif
#endif

namespace engine {
namespace slabpool {

namespace {

constexpr std::size_t kSlabBytes = 64 * 1024;
constexpr std::size_t kGrain = 16;
// Larger objects come from the general heap.
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kClasses = kLargest / kGrain;

struct FreeSlot {
    FreeSlot* next;
};

// Sits at the start of its slab: a slot's slab is its address rounded down.
struct alignas(kGrain) Slab {
    Slab* prev = nullptr;
    Slab* next = nullptr;
    FreeSlot* freed = nullptr;
    char* fresh = nullptr;  // never-used slots start here
    char* end = nullptr;
    std::size_t live = 0;
    std::size_t slotBytes = 0;
    bool listed = false;  // on its class's list of slabs with room
};

struct SizeClass {
    Slab* withRoom = nullptr;  // slabs that have a free slot, most recent first
};

SizeClass gClasses[kClasses];

// Nodes and actions are made on the main thread, but nothing stops a job on
// a worker from making one: an uncontended lock costs a few nanoseconds and
// keeps the lists whole whichever thread calls.
std::atomic_flag gLock = ATOMIC_FLAG_INIT;

struct Locked {
    Locked() {
        while (gLock.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~Locked() { gLock.clear(std::memory_order_release); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
};

void link(SizeClass& c, Slab* s) {
    s->prev = nullptr;
    s->next = c.withRoom;
    if (c.withRoom) c.withRoom->prev = s;
    c.withRoom = s;
    s->listed = true;
}

void unlink(SizeClass& c, Slab* s) {
    if (s->prev) s->prev->next = s->next;
    else c.withRoom = s->next;
    if (s->next) s->next->prev = s->prev;
    s->prev = s->next = nullptr;
    s->listed = false;
}

bool full(const Slab* s) { return !s->freed && s->fresh + s->slotBytes > s->end; }

Slab* newSlab(std::size_t slotBytes) {
    void* memory = std::aligned_alloc(kSlabBytes, kSlabBytes);
    if (!memory) throw std::bad_alloc();
    Slab* s = new (memory) Slab();
    s->fresh = static_cast<char*>(memory) + sizeof(Slab);
    s->end = static_cast<char*>(memory) + kSlabBytes;
    s->slotBytes = slotBytes;
    return s;
}

}  // namespace

void* allocate(std::size_t size) {
#ifndef ENGINE_SLAB_POOL_OFF
    if (size != 0 && size <= kLargest) {
        const Locked locked;
        const std::size_t index = (size - 1) / kGrain;
        SizeClass& c = gClasses[index];
        Slab* s = c.withRoom;
        if (!s) {
            s = newSlab((index + 1) * kGrain);
            link(c, s);
        }
        void* p;
        if (s->freed) {
            p = s->freed;
            s->freed = s->freed->next;
        } else {
            p = s->fresh;
            s->fresh += s->slotBytes;
        }
        ++s->live;
        if (full(s)) unlink(c, s);
        return p;
    }
#endif
    return ::operator new(size);
}

void deallocate(void* p, std::size_t size) noexcept {
    if (!p) return;
#ifndef ENGINE_SLAB_POOL_OFF
    if (size != 0 && size <= kLargest) {
        const Locked locked;
        SizeClass& c = gClasses[(size - 1) / kGrain];
        Slab* s = reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(p) & ~(kSlabBytes - 1));
        auto* slot = static_cast<FreeSlot*>(p);
        slot->next = s->freed;
        s->freed = slot;
        --s->live;
        if (!s->listed) link(c, s);
        // Kept when it is the only slab with room: one object made and
        // dropped over and over does not take a slab from the heap each time.
        if (s->live == 0 && (s->prev || s->next)) {
            unlink(c, s);
            s->~Slab();
            std::free(s);
        }
        return;
    }
#endif
    ::operator delete(p);
}

}  // namespace slabpool
}  // namespace engine
