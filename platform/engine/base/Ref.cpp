#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

namespace {
// Swap-remove list: O(1) register and unregister.
std::vector<Ref*>& liveList() {
    static std::vector<Ref*> list;
    return list;
}
}  // namespace

Ref::Ref() {
    auto& list = liveList();
    liveIndex_ = list.size();
    list.push_back(this);
}

Ref::~Ref() {
    auto& list = liveList();
    assert(liveIndex_ < list.size() && list[liveIndex_] == this);
    Ref* last = list.back();
    list[liveIndex_] = last;
    last->liveIndex_ = liveIndex_;
    list.pop_back();
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().addObject(this);
    return this;
}

void Ref::update(float) {}

std::size_t Ref::liveObjectCount() { return liveList().size(); }

std::vector<Ref*> Ref::liveObjects() { return liveList(); }

}  // namespace engine
