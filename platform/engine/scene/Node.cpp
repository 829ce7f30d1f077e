#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/Grid.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {
// Children are kept by z; a newcomer of z goes before the first sibling of a greater z.
bool goesBefore(int z, const Node* sibling) { return z < sibling->getLocalZOrder(); }

// Children passed to callbacks stay alive even if a callback removes them.
// Most nodes have a few children, and every walk of a tree made one copy
// per node: a few are held in place, more on the heap.
struct RetainedList {
    explicit RetainedList(const std::vector<Node*>& list) : count(list.size()) {
        if (count > kInPlace) {
            heap.assign(list.begin(), list.end());
            first = heap.data();
        } else {
            std::copy(list.begin(), list.end(), inPlace);
            first = inPlace;
        }
        for (Node* n : *this) n->retain();
    }
    ~RetainedList() {
        for (Node* n : *this) n->release();
    }
    RetainedList(const RetainedList&) = delete;
    RetainedList& operator=(const RetainedList&) = delete;
    Node* const* begin() const { return first; }
    Node* const* end() const { return first + count; }

    static constexpr std::size_t kInPlace = 16;
    std::size_t count;
    Node* inPlace[kInPlace];
    std::vector<Node*> heap;
    Node** first;
};
// The node whose children a cleanup walk reaches after the subtree being
// cleaned: the next sibling of the nearest ancestor that has one, kept alive
// by its parent's walk. A subtree's last children ask for its first ones,
// so a walk over many groups does not start each group from memory.
const Node* gCleanedNext = nullptr;

struct CleanedNext {
    explicit CleanedNext(const Node* next) : saved(gCleanedNext) { gCleanedNext = next; }
    ~CleanedNext() { gCleanedNext = saved; }
    CleanedNext(const CleanedNext&) = delete;
    CleanedNext& operator=(const CleanedNext&) = delete;
    const Node* saved;
};
}  // namespace

Node* Node::create() {
    auto* node = new Node();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    node->release();
    return nullptr;
}

Node::Node() = default;

bool Node::init() { return true; }

Node::~Node() {
    // Update targets are not retained by the scheduler: drop ours before the
    // scheduler could call a dead node.
    if (scheduled_) getScheduler()->unscheduleUpdateForTarget(this);
    GridBase::forgetNode(this);
    // A child's destructor may remove a sibling from this node: release from a
    // list of our own, with every child already let go, so that cannot pull
    // the list from under the loop.
    std::vector<Node*> children;
    children.swap(children_);
    for (Node* child : children) child->parent_ = nullptr;
    // Clearing the parents brought the children's heads in; what their
    // destructors read past it (one line) is asked for a few children ahead.
    const std::size_t n = children.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 8 < n) __builtin_prefetch(&children[i + 8]->userObject_);
        children[i]->release();
    }
    safeRelease(userObject_);
    safeRelease(shaderProgram_);
}

Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }

ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }

// --- children ----------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    if (child->parent_) {
        log("Node::addChild: the child already has a parent; ignored");
        return;
    }
    for (const Node* p = this; p; p = p->parent_) {
        if (p == child) {
            log("Node::addChild: a node cannot be added below itself; ignored");
            return;
        }
    }
    child->retain();
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child, zOrder);
    child->updateDisplayedOpacity(opacityForChildren());
    child->updateDisplayedColor(colorForChildren());
    childrenChanged();
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z) {
    child->localZOrder_ = z;
    child->orderOfArrival_ = nextArrival_++;
    // Room for a few at the first: most nodes get two or three (a widget's
    // renderers, a button's title), and growing one by one was a block each.
    if (children_.capacity() == 0) children_.reserve(4);
    // The newest arrival goes after every sibling of the same z.
    auto pos = std::upper_bound(children_.begin(), children_.end(), z, goesBefore);
    children_.insert(pos, child);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Where an erase and a fresh insert would put it (behind its new z's
    // siblings), reached by moving only the siblings it passes.
    if (it + 1 != children_.end() && (*(it + 1))->localZOrder_ <= zOrder) {
        auto pos = std::upper_bound(it + 1, children_.end(), zOrder, goesBefore);
        std::rotate(it, it + 1, pos);
    } else {
        auto pos = std::upper_bound(children_.begin(), it, zOrder, goesBefore);
        std::rotate(pos, it, it + 1);
    }
    child->localZOrder_ = zOrder;
    child->orderOfArrival_ = nextArrival_++;
    childrenChanged();
}

void Node::setLocalZOrder(int z) {
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keep it alive through its exit callbacks, whatever they do.
    child->retain();
    if (running_ && child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // A callback may already have moved it elsewhere.
    if (child->parent_ == this) {
        auto it = std::find(children_.begin(), children_.end(), child);
        if (it != children_.end()) {
            children_.erase(it);
            child->parent_ = nullptr;
            child->updateDisplayedOpacity(255);
            child->updateDisplayedColor(Color3B::white());
            childrenChanged();
            child->release();
        }
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        log("Node::removeChildByTag: no child with tag %d", tag);
    }
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Snapshot: exit callbacks may add or remove children meanwhile. Each
    // child is let go as soon as it is detached, while its subtree is still
    // in the cache from the exit and cleanup walks: held to the end, a large
    // scene would be walked twice from memory.
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->retain();
    struct Rest {  // released if a callback throws
        const std::vector<Node*>& nodes;
        std::size_t next = 0;
        ~Rest() {
            while (next < nodes.size()) nodes[next++]->release();
        }
    } rest{snapshot};
    while (rest.next < snapshot.size()) {
        Node* child = snapshot[rest.next];
        // Detaching the next child reads it all; by then what came before
        // has pushed it out of the caches.
        if (rest.next + 1 < snapshot.size()) {
            const char* ahead = reinterpret_cast<const char*>(snapshot[rest.next + 1]);
            for (std::size_t line = 0; line < sizeof(Node); line += 64) __builtin_prefetch(ahead + line);
        }
        const CleanedNext next(rest.next + 1 < snapshot.size() ? snapshot[rest.next + 1] : nullptr);
        if (child->parent_ == this && !keptWhenEmptied(child)) detachChild(child, cleanup);
        ++rest.next;
        child->release();
    }
}

Node* Node::getChildByTag(int tag) const {
    if (tag == kInvalidTag) return nullptr;
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

void Node::setUserObject(Ref* object) { safeAssign(userObject_, object); }

void Node::setShaderProgram(Ref* program) {
    safeAssign(shaderProgram_, program);
    glProgram_ = dynamic_cast<ShaderProgram*>(program);
}

// --- geometry ------------------------------------------------------------------

void Node::setPosition(const Point& position) {
    position_ = position;
    if (transformState_ == TransformState::Clean) transformState_ = TransformState::Moved;
    if (transformChangesNotified_) onTransformChanged();
}

void Node::getPosition(float* x, float* y) const {
    if (x) *x = position_.x;
    if (y) *y = position_.y;
}

void Node::setAnchorPoint(const Point& anchor) {
    anchorPoint_ = anchor;
    anchorPointInPoints_ = Point(contentSize_.width * anchor.x, contentSize_.height * anchor.y);
    markTransformDirty();
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    anchorPointInPoints_ = Point(size.width * anchorPoint_.x, size.height * anchorPoint_.y);
    markTransformDirty();
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
    markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setRotationY(float degrees) {
    rotationY_ = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    skewX_ = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    skewY_ = degrees;
    markTransformDirty();
}

void Node::setVisible(bool visible) { visible_ = visible; }

bool Node::isVisibleThroughAncestors() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

// --- opacity and colour ------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    realOpacity_ = opacity;
    updateDisplayedOpacity(parent_ ? parent_->opacityForChildren() : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = static_cast<uint8_t>(realOpacity_ * parentOpacity / 255);
    if (cascadeOpacityEnabled_) {
        for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacityEnabled_ == enabled) return;
    cascadeOpacityEnabled_ = enabled;
    const uint8_t passed = opacityForChildren();
    for (Node* child : children_) child->updateDisplayedOpacity(passed);
}

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    updateDisplayedColor(parent_ ? parent_->colorForChildren() : Color3B::white());
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = Color3B(static_cast<uint8_t>(realColor_.r * parentColor.r / 255),
                              static_cast<uint8_t>(realColor_.g * parentColor.g / 255),
                              static_cast<uint8_t>(realColor_.b * parentColor.b / 255));
    if (cascadeColorEnabled_) {
        for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColorEnabled_ == enabled) return;
    cascadeColorEnabled_ = enabled;
    const Color3B passed = colorForChildren();
    for (Node* child : children_) child->updateDisplayedColor(passed);
}

// --- transforms ----------------------------------------------------------------

void Node::refreshTransform() const {
    // Without a skew the translation is the position plus the anchor's
    // share, summed in the order the full build sums them.
    if (transformState_ == TransformState::Moved && skewX_ == 0.f && skewY_ == 0.f) {
        float x = position_.x;
        float y = position_.y;
        if (ignoreAnchorPointForPosition_) {
            x += anchorPointInPoints_.x;
            y += anchorPointInPoints_.y;
        }
        if (anchorPointInPoints_.x != 0.f || anchorPointInPoints_.y != 0.f) {
            x = anchorShift_.x + x;
            y = anchorShift_.y + y;
        }
        transform_.tx = x;
        transform_.ty = y;
        transformState_ = TransformState::Clean;
        return;
    }
    updateTransform();
}

void Node::updateTransform() const {
    float x = position_.x;
    float y = position_.y;
    if (ignoreAnchorPointForPosition_) {
        x += anchorPointInPoints_.x;
        y += anchorPointInPoints_.y;
    }
    // Clockwise in a y-up space is a negative mathematical angle.
    const float radians = -degreesToRadians(rotation_);
    // cos(±0) is 1 and sin(±0) is ±0: an unturned node needs neither call.
    // sincosf shares the reduction of sinf and cosf and gives their values.
    float c = 1.f;
    float s = radians;
    if (radians != 0.f) sincosf(radians, &s, &c);
    const float sx = scaleX_ * (rotationY_ != 0.f ? std::cos(degreesToRadians(rotationY_)) : 1.f);
    const float sy = scaleY_;

    // T(position) * R * S, then the skew and the anchor offset on the right.
    AffineTransform t = AffineTransform::make(c * sx, s * sx, -s * sy, c * sy, x, y);
    if (skewX_ != 0.f || skewY_ != 0.f) {
        const AffineTransform skew = AffineTransform::make(1.f, std::tan(degreesToRadians(skewY_)),
                                                           std::tan(degreesToRadians(skewX_)), 1.f, 0.f, 0.f);
        t = t.concat(skew);
    }
    if (anchorPointInPoints_.x != 0.f || anchorPointInPoints_.y != 0.f) {
        const float ax = -anchorPointInPoints_.x;
        const float ay = -anchorPointInPoints_.y;
        // What translate adds to the position, kept for a later move.
        anchorShift_ = Point(t.a * ax + t.c * ay, t.b * ax + t.d * ay);
        t = t.translate(ax, ay);
    }
    transform_ = t;
    transformState_ = TransformState::Clean;
}

AffineTransform Node::parentToNodeTransform() const { return nodeToParentTransform().invert(); }

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().invert(); }

Point Node::convertToNodeSpace(const Point& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Point Node::convertToWorldSpace(const Point& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Point Node::convertToNodeSpaceAR(const Point& worldPoint) const {
    return convertToNodeSpace(worldPoint) - anchorPointInPoints_;
}

Point Node::convertToWorldSpaceAR(const Point& nodePoint) const {
    return convertToWorldSpace(nodePoint + anchorPointInPoints_);
}

// --- drawing -----------------------------------------------------------------

namespace {
// What a visit reads of a node first: the head (vtable, visible, z, the
// children's bounds), the position and the transform.
inline void prefetchHead(const Node* node, const Point* position, const AffineTransform* transform) {
    __builtin_prefetch(node);
    __builtin_prefetch(position);
    __builtin_prefetch(transform);
}
// Its children's pointers, a block of their own (the head must be in by now).
// An empty list's pointer is asked for too: a prefetch never faults, and a
// leaf costs no branch.
inline void prefetchChildren(const std::vector<Node*>& children) { __builtin_prefetch(children.data()); }
constexpr std::size_t kHeadsAhead = 3;
}  // namespace

void Node::visit() {
    if (!visible_) return;
    // Nodes and child arrays are blocks apart and most nodes draw little:
    // heads are asked for three siblings ahead, child arrays one ahead (its
    // head asked for two siblings earlier), so neither waits when it is reached.
    const std::size_t childCount = children_.size();
    for (std::size_t k = 0; k < childCount && k < kHeadsAhead; ++k) {
        const Node* c = children_[k];
        prefetchHead(c, &c->position_, &c->transform_);
    }
    DrawRecorder& recorder = DrawRecorder::getInstance();
    DrawRecorder::VisitScope scope(recorder, nodeToParentTransform());
    // A grid action shows the node's drawing through its grid's mesh.
    GridBase* grid = GridBase::activeGridOf(this);
    if (grid) grid->beforeDraw();
    if (!children_.empty()) prefetchChildren(children_[0]->children_);
    const auto visitChild = [this](std::size_t i) {
        Node* const* siblings = children_.data();
        const std::size_t n = children_.size();
        if (i + kHeadsAhead < n) {
            const Node* ahead = siblings[i + kHeadsAhead];
            prefetchHead(ahead, &ahead->position_, &ahead->transform_);
        }
        if (i + 1 < n) prefetchChildren(siblings[i + 1]->children_);
        siblings[i]->visit();
    };
    // By index: a draw hook that changes the children must not break the walk.
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) visitChild(i);
    draw();
    for (; i < children_.size(); ++i) visitChild(i);
    if (grid) grid->afterDraw(this);
}

void Node::draw() {
    // Drawing nodes (sprites, labels, layers with a fill) record their draw
    // commands here.
}

// --- life cycle ----------------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    resumeSchedulerAndActions();
    RetainedList children(children_);
    for (Node* child : children) {
        if (child->parent_ == this) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    RetainedList children(children_);
    for (Node* child : children) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    RetainedList children(children_);
    for (Node* child : children) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    pauseSchedulerAndActions();
    running_ = false;
    RetainedList children(children_);
    for (Node* child : children) {
        if (child->parent_ == this) child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    RetainedList children(children_);
    // Retaining them brought the children's heads in; what stopping their
    // actions reads is asked for in steps twelve children apart: far enough
    // ahead for memory, when a large scene is no longer in the caches (and
    // another process shares them).
    // Past the last child the steps go on into the children walked next.
    Node* const* list = children.begin();
    const std::size_t n = children.count;
    if (n == 0) return;
    const Node* const after = gCleanedNext;
    const auto at = [list, n, after](std::size_t j) -> const Node* {
        if (j < n) return list[j];
        if (!after) return nullptr;
        const std::vector<Node*>& next = after->children_;
        return j - n < next.size() ? next[j - n] : nullptr;
    };
    CleanedNext restore(after);
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 56 == n && after) __builtin_prefetch(after->children_.data());
        if (const Node* c = at(i + 48)) ActionManager::prefetchEntryPointer(c);
        // The heads of the children walked next, which that walk retains
        // all at once before it starts: three a step over the last 48.
        if (after && i + 48 >= n) {
            const std::vector<Node*>& next = after->children_;
            const std::size_t from = (i + 48 - n) * 3;
            for (std::size_t k = from; k < from + 3 && k < next.size(); ++k) __builtin_prefetch(next[k]);
        }
        if (const Node* c = at(i + 36)) ActionManager::prefetchEntry(c);
        if (const Node* c = at(i + 24)) ActionManager::prefetchActions(c);
        if (const Node* c = at(i + 12)) ActionManager::prefetchHeld(c);
        gCleanedNext = i + 1 < n ? list[i + 1] : after;
        list[i]->cleanup();
    }
}

// --- scheduler and actions -------------------------------------------------------

void Node::pauseSchedulerAndActions() {
    if (scheduled_) getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    if (scheduled_) getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
}

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: null action ignored");
        return nullptr;
    }
    getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAction(Action* action) {
    if (action) getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }

void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }

Action* Node::getActionByTag(int tag) const {
    return getActionManager()->getActionByTag(tag, const_cast<Node*>(this));
}

unsigned int Node::getNumberOfRunningActions() const {
    return static_cast<unsigned int>(getActionManager()->numberOfRunningActionsInTarget(const_cast<Node*>(this)));
}

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    getScheduler()->scheduleUpdateForTarget(this, priority, !running_);
}

void Node::unscheduleUpdate() {
    if (scheduled_) getScheduler()->unscheduleUpdateForTarget(this);
}

void Node::schedule(SEL_SCHEDULE selector) { schedule(selector, 0.f, kRepeatForever, 0.f); }

void Node::schedule(SEL_SCHEDULE selector, float interval) { schedule(selector, interval, kRepeatForever, 0.f); }

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
    getScheduler()->scheduleSelector(selector, this, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0.f, 0, delay); }

void Node::unschedule(SEL_SCHEDULE selector) { getScheduler()->unscheduleSelector(selector, this); }

void Node::unscheduleAllSelectors() {
    if (scheduled_) getScheduler()->unscheduleAllForTarget(this);
}

bool Node::isScheduled(SEL_SCHEDULE selector) const {
    return getScheduler()->isScheduled(selector, const_cast<Node*>(this));
}

}  // namespace engine
