/*
 * Keeps one heap-allocated element for each node with actions and walks those elements every tick
 * to step them. A node's element is found through a pointer in the node itself, or through index_
 * when another manager holds that pointer. Removal works in two ways, chosen by updateDepth_:
 * inside a tick a slot is nulled and needsSweep_ set, while outside a tick the slot and an emptied
 * element go at once. References are released last, when the lists are consistent again, since a
 * release can call back into the manager.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

// Grows by doubling: the third action moves the two inline slots to a heap block of 4, the fifth
// moves them to one of 8. The inline array belongs to the object and must not be deleted. Capacity
// does not shrink again when slots are erased.
void ActionManager::Slots::push_back(Action* action) {
    if (size_ == capacity_) {
        auto* grown = new Action*[capacity_ * 2];
        std::copy(data_, data_ + size_, grown);
        if (data_ != inline_) delete[] data_;
        data_ = grown;
        capacity_ *= 2;
    }
    data_[size_++] = action;
}

// Copies the tail down over the gap, so erasing B from A, B, C leaves A, C with size 2. References
// are not touched; whoever erases has taken them over.
Action** ActionManager::Slots::erase(Action** first, Action** last) {
    Action** kept = std::copy(last, end(), first);
    size_ = static_cast<uint32_t>(kept - data_);
    return first;
}

ActionManager* ActionManager::create() {
    auto* m = new ActionManager();
    m->autorelease();
    return m;
}

ActionManager::~ActionManager() {
    // Unhook everything first: releasing a node may call back in (a node
    // stops its actions when it dies).
    std::vector<std::unique_ptr<Element>> elements;
    // With the list swapped out and each node's entry cleared, a callback from a release finds no
    // element here. Actions are released before nodes, so a node is still retained while the
    // actions that ran on it go.
    elements.swap(elements_);
    std::vector<Action*> actions;
    std::vector<Ref*> targets;
    for (auto& e : elements) {
        if (!e) continue;
        unfileElement(e.get());
        for (Action* a : e->actions) {
            if (a) actions.push_back(a);
        }
        targets.push_back(e->target);
    }
    elements.clear();
    releaseAll(actions);
    releaseAll(targets);
}

void ActionManager::releaseAll(std::vector<Action*>& actions) {
    std::vector<Action*> list;
    // Emptying the caller's list first means a callback cannot change the list being walked.
    list.swap(actions);
    for (Action* a : list) a->release();
}

void ActionManager::releaseAll(std::vector<Ref*>& objects) {
    std::vector<Ref*> list;
    list.swap(objects);
    for (Ref* o : list) o->release();
}

ActionManager::Element* ActionManager::find(Node* target) const {
    if (!target) return nullptr;
    // The node's pointer may belong to another manager, hence the owner check. The map is asked
    // only after that, and an empty map saves the hash.
    auto* e = static_cast<Element*>(target->actionEntry_);
    if (e && e->owner == this) return e;
    if (index_.empty()) return nullptr;
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

// Takes just the address of the field, so the node's memory is not read here. prefetchEntry does
// read it, and so belongs a few nodes later in a walk.
void ActionManager::prefetchEntryPointer(const Node* target) { __builtin_prefetch(&target->actionEntry_); }

void ActionManager::prefetchEntry(const Node* target) { __builtin_prefetch(target->actionEntry_); }

void ActionManager::prefetchActions(const Node* target) {
    // An entry of another manager is asked for too: a prefetch changes nothing.
    if (const auto* e = static_cast<const Element*>(target->actionEntry_)) {
        // Its place in the manager's list, which dropping it clears: a
        // teardown walks the scene's order, not the list's.
        __builtin_prefetch(e->owner->elements_.data() + e->slot, 1);
        for (const Action* a : e->actions) {
            // Both lines: composites keep what they hold past the first.
            __builtin_prefetch(a);
            __builtin_prefetch(reinterpret_cast<const char*>(a) + 64);
        }
    }
}

void ActionManager::prefetchHeld(const Node* target) {
    if (const auto* e = static_cast<const Element*>(target->actionEntry_)) {
        // Unlike a prefetch, the virtual call reads the action, so null slots must be skipped.
        for (const Action* a : e->actions) {
            if (a) a->prefetchHeld();
        }
    }
}

void ActionManager::fileElement(Element* element) {
    Node* target = element->target;
    // First come, first served: with managers A and B on one node, A's element sits in the node
    // and B's in B's own index_. If A's leaves, B's stays in the map, where find still reaches it.
    if (!target->actionEntry_) {
        target->actionEntry_ = element;
    } else {
        index_.emplace(target, element);
    }
}

// Must run while the target is still retained, as it reads and writes the node.
void ActionManager::unfileElement(Element* element) {
    Node* target = element->target;
    if (target->actionEntry_ == element) {
        target->actionEntry_ = nullptr;
    } else {
        index_.erase(target);
    }
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager: addAction needs an action and a target");
        return;
    }
    Element* e = find(target);
    if (!e) {
        auto owned = std::make_unique<Element>();
        e = owned.get();
        e->target = target;
        e->owner = this;
        e->paused = paused;
        // Comes before slot is assigned, because compaction renumbers. With 33 holes, a list of 60
        // is compacted (66 > 60) and one of 70 is not. Inside a tick, the indices update holds
        // forbid it.
        if (updateDepth_ == 0 && holes_ > 32 && holes_ * 2 > elements_.size()) compactElements();
        e->slot = elements_.size();
        target->retain();
        fileElement(e);
        elements_.push_back(std::move(owned));
    }
    if (std::find(e->actions.begin(), e->actions.end(), action) != e->actions.end()) {
        log("ActionManager: action already running on this target");
        return;
    }
    // Retained and listed before it starts, so a callback from startWithTarget can find or remove
    // it. The element may be gone after that call, so nothing reads e afterwards.
    action->retain();
    e->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeSlot(Element& element, std::size_t index, std::vector<Action*>& released) {
    released.push_back(takeSlot(element, index));
}

// Hands the manager's reference to the caller, who must release it. Inside a tick the slot stays
// as null so that update's indices keep their meaning; outside one, later slots move down by one.
Action* ActionManager::takeSlot(Element& element, std::size_t index) {
    Action* action = element.actions[index];
    if (updateDepth_ > 0) {
        element.actions[index] = nullptr;
        needsSweep_ = true;
    } else {
        element.actions.erase(element.actions.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return action;
}

// Gathers the targets instead of releasing them, since a release could call back and change
// elements_ during the walk.
void ActionManager::sweep(std::vector<Ref*>& released) {
    // Only outside a tick: elements must not move while update walks them.
    for (auto& e : elements_) {
        if (!e) continue;
        auto& list = e->actions;
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        if (list.empty()) {
            // Unfiled before it is destroyed, or the node or the map would keep a dangling
            // pointer.
            unfileElement(e.get());
            released.push_back(e->target);
            e.reset();
        }
    }
    compactElements();
    needsSweep_ = false;
}

// A non-null result means the element has been destroyed, so callers must not touch it again.
// Relies on slot being the element's true index in elements_.
Ref* ActionManager::settle(Element& element) {
    auto& list = element.actions;
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    if (!list.empty()) return nullptr;
    Node* target = element.target;
    unfileElement(&element);
    elements_[element.slot].reset();
    // Holes are closed where the list would grow or after a tick, once they
    // are half of it: tearing a scene down then walks no element twice.
    ++holes_;
    return target;
}

void ActionManager::compactElements() {
    // std::remove keeps the survivors in order, which is the stepping order. Each then needs its
    // new index, as settle finds an element through slot.
    elements_.erase(std::remove(elements_.begin(), elements_.end(), nullptr), elements_.end());
    for (std::size_t i = 0; i < elements_.size(); ++i) elements_[i]->slot = i;
    holes_ = 0;
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e) return;
    // Unhooked first, released after (a release may call back in). A node
    // runs a few actions at most: those wait on the stack, so tearing a
    // scene down allocates nothing per node.
    constexpr std::size_t kFew = 8;
    Action* few[kFew];
    std::size_t fewCount = 0;
    std::vector<Action*> more;
    // Back to front, so outside a tick each erase has no tail to move. A ninth action and later
    // ones go to the vector.
    for (std::size_t i = e->actions.size(); i-- > 0;) {
        if (!e->actions[i]) continue;
        Action* action = takeSlot(*e, i);
        if (fewCount < kFew) few[fewCount++] = action;
        else more.push_back(action);
    }
    // Inside a tick the emptied element stays until the closing sweep and keeps its node retained
    // until then.
    Ref* dropped = updateDepth_ == 0 ? settle(*e) : nullptr;
    for (std::size_t i = 0; i < fewCount; ++i) few[i]->release();
    releaseAll(more);
    if (dropped) dropped->release();
}

void ActionManager::removeAllActions() {
    std::vector<Action*> released;
    // Nothing is released in this loop, so no callback can change elements_ under it.
    for (auto& e : elements_) {
        if (!e) continue;
        for (std::size_t i = e->actions.size(); i-- > 0;) {
            if (e->actions[i]) removeSlot(*e, i, released);
        }
    }
    std::vector<Ref*> targets;
    if (updateDepth_ == 0) sweep(targets);
    releaseAll(released);
    releaseAll(targets);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* e = find(action->getOriginalTarget());
    if (!e) return;
    auto it = std::find(e->actions.begin(), e->actions.end(), action);
    if (it == e->actions.end()) return;
    removeOne(*e, static_cast<std::size_t>(it - e->actions.begin()));
}

void ActionManager::removeOne(Element& element, std::size_t index) {
    Action* removed = takeSlot(element, index);
    Ref* dropped = updateDepth_ == 0 ? settle(element) : nullptr;
    removed->release();
    if (dropped) dropped->release();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (tag == Action::INVALID_TAG) {
        log("ActionManager: removeActionByTag with the invalid tag");
        return;
    }
    Element* e = find(target);
    if (!e) return;
    for (std::size_t i = 0; i < e->actions.size(); ++i) {
        Action* a = e->actions[i];
        if (a && a->getTag() == tag) {
            // Returns at once, as removeOne may have destroyed the element. Other actions with the
            // same tag keep running.
            removeOne(*e, i);
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    if (tag == Action::INVALID_TAG) return nullptr;
    Element* e = find(target);
    if (!e) return nullptr;
    for (Action* a : e->actions) {
        if (a && a->getTag() == tag) return a;
    }
    return nullptr;
}

unsigned int ActionManager::numberOfRunningActionsInTarget(Node* target) const {
    Element* e = find(target);
    if (!e) return 0;
    // Slots nulled during a tick do not count; paused actions do.
    return static_cast<unsigned int>(std::count_if(e->actions.begin(), e->actions.end(), [](Action* a) { return a; }));
}

void ActionManager::pauseTarget(Node* target) {
    // update tests this flag before each action, so an action that pauses its own node also holds
    // back the ones after it in the same tick.
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(Node* target) const {
    Element* e = find(target);
    return e && e->paused;
}

std::size_t ActionManager::targetCount() const {
    std::size_t n = 0;
    for (auto& e : elements_) {
        if (e && std::any_of(e->actions.begin(), e->actions.end(), [](Action* a) { return a; })) ++n;
    }
    return n;
}

void ActionManager::update(float dt) {
    // A counter, not a flag: a step may call update again, and only the outermost call may sweep.
    ++updateDepth_;
    // Elements and slots added during the tick wait for the next one; none
    // are erased until the tick ends, so indices stay valid.
    const std::size_t elementCount = elements_.size();
    for (std::size_t i = 0; i < elementCount; ++i) {
        // Each element, node and action is a block of its own: ask for the
        // next ones while this one steps.
        if (i + 2 < elementCount) __builtin_prefetch(elements_[i + 2].get());
        if (i + 1 < elementCount) {
            if (Element* next = elements_[i + 1].get()) {
                __builtin_prefetch(&next->target->getPosition());
                if (!next->actions.empty()) __builtin_prefetch(next->actions[0]);
            }
        }
        // Stays valid when a step adds a node: elements_ may reallocate, but the elements it owns
        // do not move.
        Element* e = elements_[i].get();
        if (!e) continue;
        const std::size_t actionCount = e->actions.size();
        for (std::size_t j = 0; j < actionCount && !e->paused; ++j) {
            Action* a = e->actions[j];
            if (!a) continue;
            a->retain();  // survives being removed by its own step
            a->step(dt);
            // The slot is compared again because the step may have removed the action, which is
            // then not stopped here. If it was also added again, it sits in a new slot beyond
            // actionCount.
            if (e->actions[j] == a && a->isDone()) {
                a->stop();
                if (e->actions[j] == a) {  // stop() may have removed it
                    e->actions[j] = nullptr;
                    needsSweep_ = true;
                    // Drops the manager's reference; the release below drops the one this tick
                    // took.
                    a->release();
                }
            }
            a->release();
        }
    }
    if (--updateDepth_ > 0) return;
    if (needsSweep_) {
        std::vector<Ref*> targets;
        sweep(targets);
        releaseAll(targets);
    } else if (holes_ > 32 && holes_ * 2 > elements_.size()) {
        compactElements();
    }
}

}  // namespace engine
