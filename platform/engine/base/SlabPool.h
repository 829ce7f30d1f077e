#pragma once
// Small-object storage for the scene graph's nodes and actions (safe from
// any thread, made for the main thread's use: it takes no lock there, other
// threads share a second pool under one). Objects of one size share 64 KB slabs, so a
// scene's nodes lie side by side and freeing one is a push on its slab's own
// list: tearing a large scene down stays linear where the general heap's
// coalescing and consolidation grew with its size. A slab left empty while
// another slab of its size has room is kept for any size, up to 32 MB of
// them, the rest going back to the heap; a new slab is the lowest kept one,
// so what is made together lies in rising addresses. Under the address
// sanitizer every object comes from the general heap, so a use after free is still caught.

#include <cstddef>

namespace engine {
namespace slabpool {

void* allocate(std::size_t size);
void deallocate(void* p, std::size_t size) noexcept;

// An allocator over the pool, for containers of many small nodes (a hash
// map's entries): they then lie in the order they were made, like the
// objects they stand for.
template <class T>
struct Allocator {
    static_assert(alignof(T) <= 16, "the pool aligns to 16 bytes");
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(slabpool::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { slabpool::deallocate(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const { return true; }
    template <class U>
    bool operator!=(const Allocator<U>&) const { return false; }
};

}  // namespace slabpool

// Class-specific new and delete for a class whose objects live in the pool
// (its subclasses too: with a virtual destructor, delete passes the dynamic size).
#define ENGINE_SLAB_POOLED                                                                        \
    static void* operator new(std::size_t size) { return ::engine::slabpool::allocate(size); }   \
    static void operator delete(void* p, std::size_t size) noexcept {                            \
        ::engine::slabpool::deallocate(p, size);                                                  \
    }

}  // namespace engine
