#include "engine/base/SlabPool.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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
constexpr std::size_t kLine = 64;
// Larger objects come from the general heap.
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kClasses = kLargest / kGrain;
// Slabs a large scene left empty are kept for the next, up to 32 MB of
// them: given back to the heap, a teardown was the heap's coalescing and the
// system's unmapping, and the next scene's first touch of each page a fault.
constexpr std::size_t kEmptySlabsKept = 512;

struct FreeSlot {
    FreeSlot* next;
};

struct Pool;

// Sits at the start of its slab (one cache line): a slot's slab is its
// address rounded down.
struct alignas(kGrain) Slab {
    Slab* prev = nullptr;
    Slab* next = nullptr;
    FreeSlot* freed = nullptr;
    char* fresh = nullptr;  // never-used slots start here
    char* end = nullptr;
    Pool* pool = nullptr;
    uint32_t live = 0;
    uint32_t slotBytes = 0;
    uint16_t sizeClass = 0;
    bool listed = false;  // on its class's list of slabs with room
};

struct SizeClass {
    Slab* withRoom = nullptr;  // slabs that have a free slot, most recent first
};

struct Pool {
    SizeClass classes[kClasses];
    // Slots of this pool's slabs freed by another thread, taken back by the
    // pool's own thread when it next allocates.
    std::atomic<FreeSlot*> freedElsewhere{nullptr};
};

// Nodes and actions are made and dropped on the main thread, but nothing
// stops a job on a worker from making or dropping one. The first thread
// (the one that runs static initialisation: the main thread) owns a pool
// it uses with no lock: an atomic exchange per object was a full fence,
// which made every miss before it a wait. Every other thread shares a
// second pool under a lock, and hands a slot of the owner's back through
// the owner's list.
Pool gOwned;
Pool gShared;
std::atomic<bool> gOwnedTaken{false};
thread_local Pool* tPool = nullptr;

Pool* threadPool() {
    if (!tPool) tPool = gOwnedTaken.exchange(true, std::memory_order_acq_rel) ? &gShared : &gOwned;
    return tPool;
}

#ifndef ENGINE_SLAB_POOL_OFF
[[maybe_unused]] Pool* const gMainThreadPool = threadPool();

// Slabs kept for the next scene no longer go back to the heap, where they
// held its top up between scenes: left to its own thresholds, the heap then
// gave its top back to the system at every scene change (and large images
// their mappings) and faulted them in afresh for the next. It keeps up to
// 64 MB at its top and serves blocks up to 32 MB itself, the most its own
// adjustment would reach.
bool keepHeapBetweenScenes() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
    return true;
}
[[maybe_unused]] const bool gHeapKept = keepHeapBetweenScenes();
#endif

std::atomic_flag gSharedLock = ATOMIC_FLAG_INIT;

struct Locked {
    explicit Locked(std::atomic_flag& lock = gSharedLock) : flag(lock) {
        while (flag.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~Locked() { flag.clear(std::memory_order_release); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    std::atomic_flag& flag;
};

// The kept empty slabs, highest address first, shared by both pools (its
// lock taken after gSharedLock, never before). A new slab is the lowest: a
// scene made at once lies in rising addresses, and its teardown walks
// memory forwards, where slabs taken back in the order they were let go
// lay wherever the last teardown left them.
struct EmptySlabs {
    void* slabs[kEmptySlabsKept];
    std::size_t count = 0;
};
EmptySlabs gEmpty;
std::atomic_flag gEmptyLock = ATOMIC_FLAG_INIT;

void* takeSlabMemory() {
    {
        const Locked locked(gEmptyLock);
        if (gEmpty.count) return gEmpty.slabs[--gEmpty.count];
    }
    void* memory = std::aligned_alloc(kSlabBytes, kSlabBytes);
    if (!memory) throw std::bad_alloc();
    return memory;
}

void giveSlabMemory(void* memory) {
    const std::greater<void*> higher;
    void* dropped = nullptr;
    {
        const Locked locked(gEmptyLock);
        void** const first = gEmpty.slabs;
        void** last = first + gEmpty.count;
        if (gEmpty.count == kEmptySlabsKept) {
            // Full: the highest of them and this one goes back to the heap.
            if (higher(memory, first[0])) {
                dropped = memory;
            } else {
                dropped = first[0];
                last = std::copy(first + 1, last, first);
            }
        }
        if (dropped != memory) {
            void** place = std::lower_bound(first, last, memory, higher);
            std::copy_backward(place, last, last + 1);
            *place = memory;
            gEmpty.count = static_cast<std::size_t>(last + 1 - first);
        }
    }
    if (dropped) std::free(dropped);
}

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

Slab* slabOf(void* p) {
    return reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(p) & ~(kSlabBytes - 1));
}

Slab* newSlab(Pool& pool, std::size_t index) {
    void* memory = takeSlabMemory();
    Slab* s = new (memory) Slab();
    std::size_t slotBytes = (index + 1) * kGrain;
    // An object of more than two lines starts on a line: a node's first lines
    // hold what its teardown reads, and a slot across lines read one more.
    if (slotBytes > 2 * kLine) slotBytes = (slotBytes + kLine - 1) & ~(kLine - 1);
    s->fresh = static_cast<char*>(memory) + kLine;
    s->end = static_cast<char*>(memory) + kSlabBytes;
    s->pool = &pool;
    s->slotBytes = static_cast<uint32_t>(slotBytes);
    s->sizeClass = static_cast<uint16_t>(index);
    return s;
}
static_assert(sizeof(Slab) <= kLine, "the first slot starts on the next line");

void* take(Pool& pool, std::size_t index) {
    SizeClass& c = pool.classes[index];
    Slab* s = c.withRoom;
    if (!s) {
        s = newSlab(pool, index);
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

// By the thread that may touch the slab's pool.
void giveBack(Slab* s, void* p) {
    SizeClass& c = s->pool->classes[s->sizeClass];
    auto* slot = static_cast<FreeSlot*>(p);
    slot->next = s->freed;
    s->freed = slot;
    --s->live;
    if (!s->listed) link(c, s);
    if (s->live != 0) return;
    // Kept when it is the only slab with room: one object made and
    // dropped over and over does not take a slab from the heap each time.
    if (s->prev || s->next) {
        unlink(c, s);
        s->~Slab();
        giveSlabMemory(s);
        return;
    }
    // Kept, it is cut afresh from its start: its free list runs in the
    // order the slots were let go, and the next scene would lie in it backwards.
    s->freed = nullptr;
    s->fresh = reinterpret_cast<char*>(s) + kLine;
}

void takeBackFreedElsewhere(Pool& pool) {
    FreeSlot* slot = pool.freedElsewhere.exchange(nullptr, std::memory_order_acquire);
    while (slot) {
        FreeSlot* next = slot->next;
        giveBack(slabOf(slot), slot);
        slot = next;
    }
}

}  // namespace

void* allocate(std::size_t size) {
#ifndef ENGINE_SLAB_POOL_OFF
    if (size != 0 && size <= kLargest) {
        const std::size_t index = (size - 1) / kGrain;
        Pool* pool = threadPool();
        if (pool == &gOwned) {
            // A plain load: the exchange only when another thread gave some back.
            if (gOwned.freedElsewhere.load(std::memory_order_relaxed)) takeBackFreedElsewhere(gOwned);
            return take(gOwned, index);
        }
        const Locked locked;
        return take(gShared, index);
    }
#endif
    return ::operator new(size);
}

void deallocate(void* p, std::size_t size) noexcept {
    if (!p) return;
#ifndef ENGINE_SLAB_POOL_OFF
    if (size != 0 && size <= kLargest) {
        Slab* s = slabOf(p);
        if (s->pool == &gShared) {
            const Locked locked;
            giveBack(s, p);
        } else if (threadPool() == &gOwned) {
            giveBack(s, p);
        } else {
            // The owner's slab: its lists are the owner's alone.
            auto* slot = static_cast<FreeSlot*>(p);
            slot->next = gOwned.freedElsewhere.load(std::memory_order_relaxed);
            while (!gOwned.freedElsewhere.compare_exchange_weak(slot->next, slot, std::memory_order_release,
                                                                std::memory_order_relaxed)) {
            }
        }
        return;
    }
#endif
    ::operator delete(p);
}

}  // namespace slabpool
}  // namespace engine
