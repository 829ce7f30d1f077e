/*
 * Routes each touch to the front-most fitting widget under root_ and keeps it there until the
 * touch ends. ccTouchBegan picks the target and stores it, retained, in touched_; moves look it
 * up, and an end or cancel takes it out and releases it. Leaving the scene cancels the touches
 * still held, so every reference in the map is given back.
 */
#include "engine/ui/TouchGroup.h"

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

namespace {

// Front-most first: the reverse of the drawing order (children with z >= 0
// above the node, the node, then children with z < 0).
Widget* findIn(Node* node, const Point& p) {
    // A hidden node or a disabled widget shuts out its whole subtree, not just itself.
    if (!node->isVisible()) return nullptr;
    auto* widget = dynamic_cast<Widget*>(node);
    if (widget && !widget->isEnabled()) return nullptr;
    const std::vector<Node*> children = node->getChildren();
    // Relies on the children being sorted by z. With z values -1, 0 and 2 this becomes 1, so the
    // search tries 2, 0, the node itself, then -1.
    std::size_t firstNonNegative = 0;
    while (firstNonNegative < children.size() && children[firstNonNegative]->getLocalZOrder() < 0) ++firstNonNegative;
    for (std::size_t i = children.size(); i > firstNonNegative; --i) {
        if (Widget* found = findIn(children[i - 1], p)) return found;
    }
    // The clipping check stops a widget scrolled out of a clipping parent from taking touches
    // where it cannot be seen.
    if (widget && widget->isTouchEnabled() && widget->hitTest(p) && widget->clippingParentAreaContainPoint(p)) {
        return widget;
    }
    for (std::size_t i = firstNonNegative; i > 0; --i) {
        if (Widget* found = findIn(children[i - 1], p)) return found;
    }
    return nullptr;
}

}  // namespace

TouchGroup* TouchGroup::create() {
    auto* group = new TouchGroup();
    if (group->init()) {
        group->autorelease();
        return group;
    }
    group->release();
    return nullptr;
}

bool TouchGroup::init() {
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::ONE_BY_ONE);
    root_ = Layout::create();
    if (!root_) return false;
    // This reference is separate from the one addChild takes, and the destructor gives it back.
    root_->retain();
    root_->setAnchorPoint(Point(0.f, 0.f));
    root_->setSize(Director::getInstance()->getWinSize());
    addChild(root_);
    return true;
}

TouchGroup::~TouchGroup() {
    releaseAllTouches();
    safeRelease(root_);
}

void TouchGroup::addWidget(Widget* widget) {
    if (widget) root_->addChild(widget);
}

void TouchGroup::removeWidget(Widget* widget) {
    if (widget) root_->removeChild(widget, true);
}

void TouchGroup::clear() { root_->removeAllChildren(); }

Widget* TouchGroup::getWidgetByName(const std::string& name) const {
    // Searches the subtrees in child order and returns the first match; root_ itself is not
    // considered.
    for (Widget* child : root_->getWidgetChildren()) {
        if (Widget* found = seekWidgetByName(child, name)) return found;
    }
    return nullptr;
}

Widget* TouchGroup::getWidgetByTag(int tag) const {
    for (Widget* child : root_->getWidgetChildren()) {
        if (Widget* found = seekWidgetByTag(child, tag)) return found;
    }
    return nullptr;
}

Widget* TouchGroup::findTouchTarget(const Point& worldPoint) const {
    // findIn looks only from root_ downwards, so hidden ancestors have to be ruled out here.
    if (!isVisibleThroughAncestors()) return nullptr;
    return findIn(root_, worldPoint);
}

Widget* TouchGroup::getTouchedWidget(const Touch* touch) const {
    auto it = touched_.find(touch);
    return it == touched_.end() ? nullptr : it->second;
}

// Hands the map's reference to the caller, who must release it. Because the entry is gone before
// the handler runs, an onExit set off by that handler cannot release the widget a second time.
Widget* TouchGroup::takeTouch(const Touch* touch) {
    auto it = touched_.find(touch);
    if (it == touched_.end()) return nullptr;
    Widget* widget = it->second;
    touched_.erase(it);
    return widget;
}

void TouchGroup::releaseAllTouches() {
    for (auto& entry : touched_) entry.second->release();
    touched_.clear();
}

bool TouchGroup::ccTouchBegan(Touch* touch, Event* event) {
    if (!touch || touched_.count(touch)) return false;
    Widget* target = findTouchTarget(touch->getLocation());
    if (!target) return false;
    // The reference lets a widget removed during the touch, by removeWidget or clear for instance,
    // still receive its end. The entry is stored before the handler runs, so an onExit from inside
    // it finds the touch. The handler's result is not used: finding a target is enough to claim
    // the touch.
    target->retain();
    touched_[touch] = target;
    target->onTouchBegan(touch, event);
    return true;
}

void TouchGroup::ccTouchMoved(Touch* touch, Event* event) {
    // Moves go to the widget where the touch began, even after the finger has left it.
    if (Widget* widget = getTouchedWidget(touch)) widget->onTouchMoved(touch, event);
}

void TouchGroup::ccTouchEnded(Touch* touch, Event* event) {
    if (Widget* widget = takeTouch(touch)) {
        widget->onTouchEnded(touch, event);
        widget->release();
    }
}

void TouchGroup::ccTouchCancelled(Touch* touch, Event* event) {
    if (Widget* widget = takeTouch(touch)) {
        widget->onTouchCancelled(touch, event);
        widget->release();
    }
}

void TouchGroup::onEnter() {
    setTouchMode(TouchMode::ONE_BY_ONE);
    setTouchEnabled(true);
    Layer::onEnter();
}

void TouchGroup::onExit() {
    Layer::onExit();
    // The dispatcher forgets this delegate; the touches it held will never end here.
    std::map<const Touch*, Widget*> held;
    // Swapping leaves touched_ empty before any handler runs, so changes to it cannot disturb this
    // loop. Handlers get a null event here.
    held.swap(touched_);
    for (auto& entry : held) {
        entry.second->onTouchCancelled(const_cast<Touch*>(entry.first), nullptr);
        entry.second->release();
    }
}

}  // namespace ui
}  // namespace engine
