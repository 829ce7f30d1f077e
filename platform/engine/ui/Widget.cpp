/*
 * Carries a widget's size, look, press state and cloning. A change of size, anchor, opacity or
 * colour is stored, passed to the Node base and then handed on to the renderers or a subclass
 * hook. A touch comes in through the onTouch methods, which show it to the ancestors through
 * interceptTouchEvent before the widget's own listeners hear of it. An ancestor can therefore call
 * cancelPress in time to change the outcome, and that flag lasts until the touch ends or the next
 * one begins. The free functions at the end search a tree by name, tag or path.
 */
#include "engine/ui/Widget.h"

#include <algorithm>

#include "engine/input/Touch.h"

namespace engine {
namespace ui {

Widget* Widget::create() {
    auto* widget = new Widget();
    if (widget->init()) {
        widget->autorelease();
        return widget;
    }
    // A failed init gives up the reference that new created, so the half-built widget is not
    // leaked.
    widget->release();
    return nullptr;
}

bool Widget::init() {
    if (!Node::init()) return false;
    // Renderers come before the anchor and the bright look, because both of those are pushed to
    // renderers that already exist.
    initRenderer();
    setAnchorPoint(Point(0.5f, 0.5f));
    setBright(true);
    return true;
}

Widget::~Widget() = default;

// --- switches --------------------------------------------------------------------

void Widget::setEnabled(bool enabled) { enabled_ = enabled; }

bool Widget::isEnabledThroughAncestors() const {
    // Starts at the widget itself and steps over plain nodes, which have no enabled switch and so
    // cannot block the chain.
    for (const Node* n = this; n; n = n->getParent()) {
        if (const auto* w = dynamic_cast<const Widget*>(n)) {
            if (!w->enabled_) return false;
        }
    }
    return true;
}

void Widget::setBright(bool bright) {
    bright_ = bright;
    if (bright) {
        // setBrightStyle returns early when the style is unchanged. Without this reset, a widget
        // last at NORMAL that was dimmed and then lit again would keep its disabled look.
        brightStyle_ = BrightStyle::NONE;
        setBrightStyle(BrightStyle::NORMAL);
    } else {
        onPressStateChangedToDisabled();
    }
}

void Widget::setBrightStyle(BrightStyle style) {
    if (brightStyle_ == style) return;
    brightStyle_ = style;
    // A widget that is not bright only records the style; the disabled look stays until
    // setBright(true), which starts again from NORMAL.
    if (!bright_) return;
    switch (style) {
        case BrightStyle::NORMAL: onPressStateChangedToNormal(); break;
        case BrightStyle::HIGHLIGHT: onPressStateChangedToPressed(); break;
        case BrightStyle::NONE: break;
    }
}

void Widget::setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }

void Widget::setFocused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    if (bright_) {
        setBrightStyle(focused ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL);
    } else {
        onPressStateChangedToDisabled();
    }
}

// --- size and place -----------------------------------------------------------------

void Widget::setSize(const Size& size) {
    customSize_ = size;
    // The given size is kept in customSize_ even while the widget ignores it, so that
    // ignoreContentAdaptWithSize(false) can bring it back.
    size_ = ignoreSize_ ? getVirtualRendererSize() : size;
    // The qualified call matters: Widget's own setContentSize forwards to setSize, so an
    // unqualified call would recurse without end.
    Node::setContentSize(size_);
    onSizeChanged();
}

void Widget::setContentSize(const Size& size) { setSize(size); }

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    ignoreSize_ = ignore;
    size_ = ignore ? getVirtualRendererSize() : customSize_;
    Node::setContentSize(size_);
    onSizeChanged();
}

void Widget::rendererSizeChanged() {
    // A widget with a given size does not follow its renderer, so a new texture or text changes
    // nothing here.
    if (!ignoreSize_) return;
    size_ = getVirtualRendererSize();
    Node::setContentSize(size_);
    onSizeChanged();
}

Point Widget::getWorldPosition() const { return convertToWorldSpace(getAnchorPointInPoints()); }

void Widget::setAnchorPoint(const Point& anchor) {
    anchor_ = anchor;
    // Node positions children from its anchor offset. Giving it (0, 0) for a plain widget puts the
    // children's origin on the anchor point, while a container passes its real anchor and keeps
    // the origin at its corner.
    Node::setAnchorPoint(childrenFromBottomLeft() ? anchor : Point(0.f, 0.f));
    onAnchorPointChanged();
}

void Widget::onAnchorPointChanged() {
    for (Node* r : renderers_) r->setAnchorPoint(anchor_);
}

Rect Widget::getLocalRect() const {
    // The node's anchor offset is the whole anchor for containers and 0 for plain widgets.
    const Point nodeAnchor = getAnchorPointInPoints();
    // For a 100 x 40 widget with anchor (0.5, 0.5), a plain widget has node anchor 0 and gets
    // (-50, -20, 100, 40); a container has node anchor (50, 20) and gets (0, 0, 100, 40).
    return Rect(nodeAnchor.x - anchor_.x * size_.width, nodeAnchor.y - anchor_.y * size_.height, size_.width,
                size_.height);
}

Rect Widget::boundingBox() const { return nodeToParentTransform().applyToRect(getLocalRect()); }

Node* Widget::getVirtualRenderer() { return this; }

// The base has no picture of its own, so its natural size is the given size and ignoring makes no
// difference unless a subclass overrides this.
Size Widget::getVirtualRendererSize() const { return customSize_; }

std::string Widget::getDescription() const { return "Widget"; }

void Widget::setOpacity(uint8_t opacity) {
    // Node takes the value first, since updateRendererRGBA reads it back through getOpacity.
    Node::setOpacity(opacity);
    updateRendererRGBA();
}

void Widget::setColor(const Color3B& color) {
    Node::setColor(color);
    updateRendererRGBA();
}

void Widget::addRenderer(Node* renderer, int zOrder) {
    if (!renderer) return;
    // Not through addChild: containers redirect that (a scroll view into its inner container).
    Node::addChild(renderer, zOrder, Node::kInvalidTag);
    // Only a node that really became a child is listed. The list holds bare pointers and relies on
    // the child list to keep them alive.
    if (renderer->getParent() != this) return;
    renderers_.push_back(renderer);
    // A renderer added late catches up with the anchor, opacity and colour that were set before it
    // existed.
    if (!childrenFromBottomLeft()) renderer->setAnchorPoint(anchor_);
    renderer->setOpacity(getOpacity());
    renderer->setColor(getColor());
}

void Widget::removeRenderer(Node* renderer) {
    auto it = std::find(renderers_.begin(), renderers_.end(), renderer);
    if (it == renderers_.end()) return;
    // Leaves the list before the child is removed, as the removal may destroy the node and the
    // list must not keep a dead pointer. Nodes that are not renderers are ignored by the check
    // above.
    renderers_.erase(it);
    Node::removeChild(renderer, true);
}

// Answers true for the widget's own renderers, so that they are told apart from children added by
// users.
bool Widget::keptWhenEmptied(const Node* child) const {
    return std::find(renderers_.begin(), renderers_.end(), child) != renderers_.end();
}

void Widget::updateRendererRGBA() {
    for (Node* r : renderers_) {
        r->setOpacity(getOpacity());
        r->setColor(getColor());
    }
}

// --- tree -----------------------------------------------------------------------------

std::vector<Widget*> Widget::getWidgetChildren() const {
    std::vector<Widget*> out;
    for (Node* child : getWidgetChildHost()->getChildren()) {
        if (Widget* w = child->asWidget()) out.push_back(w);
    }
    return out;
}

Widget* Widget::getChildByName(const std::string& name) const {
    for (Node* child : getWidgetChildHost()->getChildren()) {
        Widget* w = child->asWidget();
        if (w && w->getName() == name) return w;
    }
    return nullptr;
}

Widget* Widget::getWidgetParent() const {
    // Plain nodes between two widgets are stepped over, so the result need not be the direct
    // parent.
    for (Node* n = getParent(); n; n = n->getParent()) {
        if (auto* w = dynamic_cast<Widget*>(n)) return w;
    }
    return nullptr;
}

Widget* Widget::createCloneInstance() { return Widget::create(); }

// Builds the copy in three steps: an empty instance of the same kind, then the properties, then
// the children, each cloned the same way. A subclass changes a step by overriding its hook.
Widget* Widget::clone() {
    Widget* copy = createCloneInstance();
    if (!copy) return nullptr;
    copy->copyProperties(this);
    copy->copyClonedWidgetChildren(this);
    return copy;
}

void Widget::copySpecialProperties(Widget*) {}

void Widget::copyClonedWidgetChildren(Widget* model) {
    for (Widget* child : model->getWidgetChildren()) {
        // A child whose clone fails is left out and the others are still copied. Draw order and
        // tag are passed on explicitly.
        if (Widget* c = child->clone()) addChild(c, child->getLocalZOrder(), child->getTag());
    }
}

void Widget::copyProperties(Widget* model) {
    setName(model->getName());
    setTag(model->getTag());
    setActionTag(model->actionTag_);
    setVisible(model->isVisible());
    setEnabled(model->enabled_);
    setTouchEnabled(model->touchEnabled_);
    setBright(model->bright_);
    // Kind-specific properties first: they load the renderers whose natural
    // size an ignoring widget takes.
    copySpecialProperties(model);
    // Set directly, without a size update, because the setSize below works out the size from this
    // flag and the renderers loaded above.
    ignoreSize_ = model->ignoreSize_;
    setSize(model->customSize_);
    setAnchorPoint(model->getAnchorPoint());
    setPosition(model->getPosition());
    setScale(model->getScaleX(), model->getScaleY());
    setRotation(model->getRotation());
    setRotationY(model->getRotationY());
    setSkewX(model->getSkewX());
    setSkewY(model->getSkewY());
    setLocalZOrder(model->getLocalZOrder());
    setVertexZ(model->getVertexZ());
    setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
    setCascadeColorEnabled(model->isCascadeColorEnabled());
    setOpacity(model->getOpacity());
    setColor(model->getColor());
}

// --- touches --------------------------------------------------------------------------

void Widget::addTouchEventListener(Ref* target, SEL_TouchEvent selector) {
    listenerTarget_ = target;
    listenerSelector_ = selector;
}

void Widget::addTouchEventListener(TouchCallback callback) { listenerCallback_ = std::move(callback); }

void Widget::removeTouchEventListener() {
    listenerTarget_ = nullptr;
    listenerSelector_ = nullptr;
    // Clears both kinds of listener, since a widget may have a selector and a callback at once.
    listenerCallback_ = nullptr;
}

void Widget::dispatchTouchEvent(TouchEventType type) {
    // A listener may remove (and so release) this widget.
    retain();
    if (listenerTarget_ && listenerSelector_) (listenerTarget_->*listenerSelector_)(this, type);
    if (listenerCallback_) {
        // Runs a copy, because the listener may replace or remove listenerCallback_ while it is
        // being called.
        TouchCallback callback = listenerCallback_;
        callback(this, type);
    }
    release();
}

bool Widget::hitTest(const Point& worldPoint) const {
    // Rectangle and point are both in the widget's node space, so the test holds wherever the
    // widget sits in the tree.
    return getLocalRect().containsPoint(convertToNodeSpace(worldPoint));
}

// Checks every clipping ancestor, not just the nearest: a point inside an inner clip can still lie
// outside an outer one.
bool Widget::clippingParentAreaContainPoint(const Point& worldPoint) const {
    for (Widget* w = getWidgetParent(); w; w = w->getWidgetParent()) {
        if (w->isClippingEnabled() && !w->hitTest(worldPoint)) return false;
    }
    return true;
}

bool Widget::isTouchableAt(const Point& worldPoint) const {
    return touchEnabled_ && isVisibleThroughAncestors() && isEnabledThroughAncestors() && hitTest(worldPoint) &&
           clippingParentAreaContainPoint(worldPoint);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    touchStartPos_ = touch->getLocation();
    touchMovePos_ = touchStartPos_;
    // Clears what an earlier touch may have left, before the ancestors get their chance to cancel
    // this one.
    pressCancelled_ = false;
    setFocused(true);
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(TouchEventType::BEGAN, this, touch);
    dispatchTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    touchMovePos_ = touch->getLocation();
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(TouchEventType::MOVED, this, touch);
    // Tested after the ancestors have seen the move. If one of them called cancelPress just now,
    // the widget must not be pressed again, even with the finger still inside.
    if (!pressCancelled_) {
        setFocused(hitTest(touchMovePos_) && clippingParentAreaContainPoint(touchMovePos_));
    }
    dispatchTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    touchEndPos_ = touch->getLocation();
    // Decided before the ancestors see the end of the touch, so a cancelPress made during that
    // call no longer turns ENDED into CANCELED.
    const bool inside = isReleasedInside(touch);
    setFocused(false);
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(TouchEventType::ENDED, this, touch);
    dispatchTouchEvent(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
    // Reset only after the listeners have run, so they can still read isPressCancelled.
    pressCancelled_ = false;
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    touchEndPos_ = touch->getLocation();
    setFocused(false);
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(TouchEventType::CANCELED, this, touch);
    dispatchTouchEvent(TouchEventType::CANCELED);
    pressCancelled_ = false;
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // The sender stays the widget that was touched all the way up, so an ancestor knows whose
    // press it may cancel.
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

bool Widget::isReleasedInside(const Touch* touch) const {
    const Point p = touch->getLocation();
    return !pressCancelled_ && hitTest(p) && clippingParentAreaContainPoint(p);
}

void Widget::cancelPress() {
    // The flag keeps later moves from pressing the widget again and makes isReleasedInside false,
    // so the touch ends with CANCELED.
    pressCancelled_ = true;
    setFocused(false);
}

void Widget::visit() {
    // Returning before Node::visit leaves out the whole subtree, renderers and child widgets
    // alike.
    if (!enabled_) return;
    Node::visit();
}

// --- lookups ---------------------------------------------------------------------------

Widget* seekWidgetByName(Widget* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (Node* node : root->getWidgetChildHost()->getChildren()) {
        Widget* child = node->asWidget();
        // A child that is not a widget is skipped with everything below it, so widgets under a
        // plain node are not found.
        if (!child) continue;
        if (Widget* found = seekWidgetByName(child, name)) return found;
    }
    return nullptr;
}

Widget* seekWidgetByTag(Widget* root, int tag) {
    if (!root) return nullptr;
    // With duplicate tags the first match in this order wins, and a parent comes before its
    // children.
    if (root->getTag() == tag) return root;
    for (Node* node : root->getWidgetChildHost()->getChildren()) {
        Widget* child = node->asWidget();
        if (!child) continue;
        if (Widget* found = seekWidgetByTag(child, tag)) return found;
    }
    return nullptr;
}

Widget* seekWidgetByPath(Widget* root, const std::string& path) {
    if (!root || path.empty()) return nullptr;
    Widget* current = root;
    std::size_t start = 0;
    while (current) {
        const std::size_t dot = path.find('.', start);
        // For "panel.ok" the first pass takes "panel" and moves start to 6; the second finds no
        // dot, takes "ok" and stops. A trailing dot gives an empty last piece, which is looked up
        // as a name like any other.
        const std::string piece = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        current = current->getChildByName(piece);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return current;
}

}  // namespace ui
}  // namespace engine
