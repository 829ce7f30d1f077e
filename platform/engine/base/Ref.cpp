#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"

namespace engine {

namespace {
// Objects are linked in order of birth, through their own heads: a death
// writes only its neighbours, born just before and after it, which a
// teardown of what was built together has at hand. A list of places
// reused last-freed first drifted from the order objects lie in memory
// with every scene built and torn down, until each death wrote a place
// far from the one before. Plain pointers, set before any constructor
// runs: an object may die after static destruction has begun.
struct LiveList {
    Ref* first;
    Ref* last;
    std::size_t live;
};
LiveList gLive;
}  // namespace

Ref::Ref() {
    livePrev_ = gLive.last;
    if (gLive.last) gLive.last->liveNext_ = this;
    else gLive.first = this;
    gLive.last = this;
    ++gLive.live;
}

Ref::~Ref() {
    if (livePrev_) livePrev_->liveNext_ = liveNext_;
    else gLive.first = liveNext_;
    if (liveNext_) liveNext_->livePrev_ = livePrev_;
    else gLive.last = livePrev_;
    --gLive.live;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().addObject(this);
    return this;
}

void Ref::update(float) {}

std::size_t Ref::liveObjectCount() { return gLive.live; }

std::vector<Ref*> Ref::liveObjects() {
    std::vector<Ref*> objects;
    objects.reserve(gLive.live);
    for (Ref* object = gLive.first; object; object = object->liveNext_) objects.push_back(object);
    return objects;
}

}  // namespace engine
