#include "engine/base/Ref.h"

#include <cassert>
#include <cstdint>

#include "engine/base/AutoreleasePool.h"

namespace engine {

namespace {
// Each object keeps its place: a death empties it and a birth takes the
// newest empty one, so neither writes into another object (a swap-remove
// wrote the moved object's index, a miss for each death when a large
// scene is torn down). An empty place holds the next empty one, tagged in
// its low bit (objects are aligned), so a death writes only its own place
// (a separate list of empty places was one more stream of writes). Places
// never outnumber the most objects alive at once.
struct LiveList {
    std::vector<std::uintptr_t> places;
    std::uintptr_t firstEmpty = kNoEmpty;
    std::size_t live = 0;

    static constexpr std::uintptr_t kNoEmpty = ~std::uintptr_t{0};
    static bool isEmpty(std::uintptr_t place) { return place & 1; }
};

LiveList& liveList() {
    static LiveList list;
    return list;
}
}  // namespace

Ref::Ref() {
    LiveList& list = liveList();
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    if (list.firstEmpty == LiveList::kNoEmpty) {
        liveIndex_ = list.places.size();
        list.places.push_back(self);
    } else {
        liveIndex_ = list.firstEmpty >> 1;
        list.firstEmpty = list.places[liveIndex_];
        list.places[liveIndex_] = self;
        // The next birth reads the place this one names: asked for now, a
        // scene's build does not wait on each place in turn.
        if (list.firstEmpty != LiveList::kNoEmpty) __builtin_prefetch(&list.places[list.firstEmpty >> 1], 1);
    }
    ++list.live;
}

Ref::~Ref() {
    LiveList& list = liveList();
    assert(liveIndex_ < list.places.size() && list.places[liveIndex_] == reinterpret_cast<std::uintptr_t>(this));
    list.places[liveIndex_] = list.firstEmpty;
    list.firstEmpty = (liveIndex_ << 1) | 1;
    --list.live;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().addObject(this);
    return this;
}

void Ref::update(float) {}

std::size_t Ref::liveObjectCount() { return liveList().live; }

std::vector<Ref*> Ref::liveObjects() {
    const LiveList& list = liveList();
    std::vector<Ref*> objects;
    objects.reserve(list.live);
    for (std::uintptr_t place : list.places) {
        if (!LiveList::isEmpty(place)) objects.push_back(reinterpret_cast<Ref*>(place));
    }
    return objects;
}

}  // namespace engine
