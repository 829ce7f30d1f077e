#pragma once
// Autoreleased objects wait in the innermost pool until it is cleared; the
// director clears the outermost pool at the end of every frame.

#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    // Pushes itself as the innermost pool; the destructor clears and pops it.
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void addObject(Ref* object);
    // Releases every object once (an object autoreleased twice is released twice).
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

    // The innermost pool; the process-wide frame pool when none is pushed.
    static AutoreleasePool& current();
    // The frame pool that the director drains.
    static AutoreleasePool& framePool();

private:
    explicit AutoreleasePool(bool isFramePool);
    std::vector<Ref*> objects_;
    bool isFramePool_ = false;
};

}  // namespace engine
