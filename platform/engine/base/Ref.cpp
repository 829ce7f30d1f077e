#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

namespace {
// Each object keeps its place: a death empties it and a birth takes the
// newest empty one, so neither writes into another object (a swap-remove
// wrote the moved object's index, a miss for each death when a large
// scene is torn down). Places never outnumber the most objects alive at once.
struct LiveList {
    std::vector<Ref*> places;
    std::vector<std::size_t> empty;
};

LiveList& liveList() {
    static LiveList list;
    return list;
}
}  // namespace

Ref::Ref() {
    LiveList& list = liveList();
    if (list.empty.empty()) {
        liveIndex_ = list.places.size();
        list.places.push_back(this);
    } else {
        liveIndex_ = list.empty.back();
        list.empty.pop_back();
        list.places[liveIndex_] = this;
    }
}

Ref::~Ref() {
    LiveList& list = liveList();
    assert(liveIndex_ < list.places.size() && list.places[liveIndex_] == this);
    list.places[liveIndex_] = nullptr;
    list.empty.push_back(liveIndex_);
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().addObject(this);
    return this;
}

void Ref::update(float) {}

std::size_t Ref::liveObjectCount() {
    const LiveList& list = liveList();
    return list.places.size() - list.empty.size();
}

std::vector<Ref*> Ref::liveObjects() {
    const LiveList& list = liveList();
    std::vector<Ref*> objects;
    objects.reserve(list.places.size() - list.empty.size());
    for (Ref* r : list.places) {
        if (r) objects.push_back(r);
    }
    return objects;
}

}  // namespace engine
