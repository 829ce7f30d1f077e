/*
 * Defers releases: addObject queues one release per call and clear carries them out. Pools built
 * with the public constructor register on one shared stack of plain pointers, and current() picks
 * the last of them, or the frame pool, which stays off the stack.
 */
#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

namespace {
std::vector<AutoreleasePool*>& poolStack() {
    static std::vector<AutoreleasePool*> stack;
    return stack;
}
}  // namespace

AutoreleasePool::AutoreleasePool() : AutoreleasePool(false) {}

AutoreleasePool::AutoreleasePool(bool isFramePool) : isFramePool_(isFramePool) {
    if (!isFramePool_) poolStack().push_back(this);
}

AutoreleasePool::~AutoreleasePool() {
    clear();
    if (!isFramePool_) {
        auto& stack = poolStack();
        auto it = std::find(stack.begin(), stack.end(), this);
        // Found by address, so pools need not be destroyed in reverse order of creation.
        if (it != stack.end()) stack.erase(it);
    }
}

void AutoreleasePool::addObject(Ref* object) {
    ++object->autoreleaseCount_;
    objects_.push_back(object);
}

void AutoreleasePool::clear() {
    // Releasing can autorelease new objects into this pool (a destructor that
    // creates something); those wait for the next clear.
    std::vector<Ref*> releasing;
    // Swapped out so that addObject cannot grow the vector being walked.
    releasing.swap(objects_);
    for (Ref* object : releasing) {
        // Counted down first, as release may destroy the object.
        --object->autoreleaseCount_;
        object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

AutoreleasePool& AutoreleasePool::current() {
    auto& stack = poolStack();
    return stack.empty() ? framePool() : *stack.back();
}

AutoreleasePool& AutoreleasePool::framePool() {
    static AutoreleasePool* pool = new AutoreleasePool(true);  // lives for the process
    return *pool;
}

}  // namespace engine
