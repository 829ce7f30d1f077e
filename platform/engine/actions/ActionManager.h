#pragma once
// Keeps the running actions of every node and steps them once per frame. The
// director owns one and ticks it before anything else in the frame; nodes
// reach it through runAction and friends.
//
// Ownership: actions are retained while they run; a node is retained while
// it has at least one action, and released when its last one ends or is
// removed (at the end of the tick when that happens during update).
//
// During update (actions calling back into the manager, directly or through
// callbacks and node removal):
// - a removed action is not stepped again; the step it is in finishes, and
//   the action and its node stay alive until the tick ends;
// - an added action starts at once (startWithTarget) and is first stepped on
//   the next tick;
// - a finished action is removed and its stop() called in the tick it ends.
// Removing an action does not call its stop().
// Nodes are stepped in the order they first got an action, each node's
// actions in the order they were added.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/SlabPool.h"

namespace engine {

class Action;
class ActionManager;
class Node;

// What a node points to: the entry of the first manager that runs actions
// on it, found with no hash look-up (a scene's teardown asks once per
// node). Any other manager's entry for the same node is in that manager's map.
struct ActionTargetEntry {};

class ActionManager : public Ref {
public:
    static ActionManager* create();
    ActionManager() = default;
    ~ActionManager() override;

    // `paused` applies only when the target has no running action yet;
    // otherwise the target keeps its current paused state. Starts the action.
    void addAction(Action* action, Node* target, bool paused);

    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    // Looks the action up on its original target.
    void removeAction(Action* action);
    // The first action with the tag.
    void removeActionByTag(int tag, Node* target);
    // The first action with the tag, or null.
    Action* getActionByTag(int tag, Node* target) const;
    unsigned int numberOfRunningActionsInTarget(Node* target) const;

    // A paused target keeps its actions but they do not advance. Pausing a
    // target without actions does nothing.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(Node* target) const;

    // Targets with at least one action.
    std::size_t targetCount() const;

    // What removing a node's actions reads, each found through the one
    // before: the node's pointer to its entry, the entry, its actions, the
    // actions they hold. A walk over many nodes (a scene's cleanup) asks for
    // each step a few nodes before the next, so none is a wait on memory.
    static void prefetchEntryPointer(const Node* target);
    static void prefetchEntry(const Node* target);
    static void prefetchActions(const Node* target);
    static void prefetchHeld(const Node* target);

    void update(float dt) override;

private:
    // A node's actions: the first two live in the element itself, so a
    // tick reads no other block for most nodes.
    class Slots {
    public:
        Slots() = default;
        ~Slots() {
            if (data_ != inline_) delete[] data_;
        }
        Slots(const Slots&) = delete;
        Slots& operator=(const Slots&) = delete;

        Action** begin() { return data_; }
        Action** end() { return data_ + size_; }
        Action* const* begin() const { return data_; }
        Action* const* end() const { return data_ + size_; }
        std::size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        Action*& operator[](std::size_t i) { return data_[i]; }
        void push_back(Action* action);
        // Closes the range, keeping the order.
        Action** erase(Action** first, Action** last);
        Action** erase(Action** at) { return erase(at, at + 1); }

    private:
        static constexpr std::size_t kInline = 2;
        Action* inline_[kInline] = {};
        Action** data_ = inline_;
        // 32 bits each: the element stays one cache line with its owner.
        uint32_t size_ = 0;
        uint32_t capacity_ = kInline;
    };

    struct Element : ActionTargetEntry {
        ENGINE_SLAB_POOLED
        Node* target = nullptr;  // retained
        ActionManager* owner = nullptr;
        // Retained; a slot is nulled when its action is removed during a
        // tick and compacted away after it.
        Slots actions;
        bool paused = false;
        // Its place in elements_.
        std::size_t slot = 0;
    };

    Element* find(Node* target) const;
    // Files a new element under its target: in the node when that is free, else in index_.
    void fileElement(Element* element);
    // Takes the element out of where fileElement put it.
    void unfileElement(Element* element);
    // Nulls the slot (during a tick) or erases it, handing the reference to `released`.
    void removeSlot(Element& element, std::size_t index, std::vector<Action*>& released);
    // Nulls the slot (during a tick) or erases it; the caller holds the reference.
    Action* takeSlot(Element& element, std::size_t index);
    // One action removed and released, its element settled outside a tick.
    void removeOne(Element& element, std::size_t index);
    // Outside a tick: drops elements without actions and compacts slots.
    void sweep(std::vector<Ref*>& released);
    // Outside a tick, after one element lost actions: compacts its slots and
    // drops it when none is left, touching no other element; the dropped
    // target's reference goes to the caller (null when it stays).
    Ref* settle(Element& element);
    // Closes the holes dropped elements left, keeping the order.
    void compactElements();
    static void releaseAll(std::vector<Action*>& actions);
    static void releaseAll(std::vector<Ref*>& objects);

    // Stepping order: order of first action; null where an element left
    // outside a tick, until compacted.
    std::vector<std::unique_ptr<Element>> elements_;
    std::size_t holes_ = 0;
    std::unordered_map<Node*, Element*, std::hash<Node*>, std::equal_to<Node*>,
                       slabpool::Allocator<std::pair<Node* const, Element*>>>
        index_;
    int updateDepth_ = 0;
    bool needsSweep_ = false;
};

}  // namespace engine
