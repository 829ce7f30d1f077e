/*
 * Keeps a scroll view's items in a row or column by holding them twice: as children of the inner
 * container, which own them, and in items_, which fixes their order. Adding and removing go
 * through insertCustomItem, removeChild and removeAllChildrenWithCleanup, which change both and
 * then call refreshView to place the items again. Touches come in through interceptTouchEvent,
 * which finds the item around the touched widget and tells the listeners. Cloning copies the
 * settings and then pushes a copy of each item.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

#include "engine/input/Touch.h"

namespace engine {
namespace ui {

ListView* ListView::create() {
    auto* view = new ListView();
    if (view->init()) {
        view->autorelease();
        return view;
    }
    view->release();
    return nullptr;
}

bool ListView::init() {
    if (!ScrollView::init()) return false;
    setDirection(ScrollViewDirection::VERTICAL);
    return true;
}

ListView::~ListView() { safeRelease(model_); }

// The model is kept with a reference of its own and is not shown; the destructor gives the
// reference back.
void ListView::setItemModel(Widget* model) { safeAssign(model_, model); }

void ListView::pushBackDefaultItem() {
    if (!model_) return;
    if (Widget* item = model_->clone()) pushBackCustomItem(item);
}

void ListView::insertDefaultItem(int index) {
    if (!model_) return;
    if (Widget* item = model_->clone()) insertCustomItem(item, index);
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, static_cast<int>(items_.size())); }

// Null and widgets that already have a parent are ignored, so an item can't be in two places. A
// negative index becomes 0.
void ListView::insertCustomItem(Widget* item, int index) {
    if (!item || item->getParent()) return;
    index = std::max(0, std::min(index, static_cast<int>(items_.size())));
    ScrollView::addChild(item);
    // items_ may only hold children of the inner container, so a widget that did not end up there
    // is not recorded.
    if (item->getParent() != getInnerContainer()) return;
    items_.insert(items_.begin() + index, item);
    refreshView();
}

void ListView::removeLastItem() {
    if (!items_.empty()) removeItem(static_cast<int>(items_.size()) - 1);
}

// Goes through the overridden removeChild, which keeps items_ and the node tree in step. A bad
// index gives null from getItem and nothing happens.
void ListView::removeItem(int index) {
    if (Widget* item = getItem(index)) removeChild(item, true);
}

void ListView::removeAllItems() { removeAllChildrenWithCleanup(true); }

Widget* ListView::getItem(int index) const {
    if (index < 0 || index >= static_cast<int>(items_.size())) return nullptr;
    return items_[static_cast<std::size_t>(index)];
}

int ListView::getIndex(Widget* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void ListView::setGravity(ListViewGravity gravity) {
    gravity_ = gravity;
    refreshView();
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    refreshView();
}

// Each direction other than HORIZONTAL is laid out as a column. With an inner height of 200, a
// margin of 10 and items 40 and 60 high, both anchored at 0.5, the cursor starts at 200: the first
// item gets y = 200 - 40 + 20 = 180, the cursor drops to 150, and the second gets 150 - 60 + 30 =
// 120.
void ListView::refreshView() {
    const bool vertical = getDirection() != ScrollViewDirection::HORIZONTAL;
    float total = 0.f;
    for (Widget* item : items_) total += vertical ? item->getSize().height : item->getSize().width;
    // n items have n - 1 gaps. The check also keeps the unsigned size() - 1 from wrapping round on
    // an empty list.
    if (!items_.empty()) total += margin_ * static_cast<float>(items_.size() - 1);
    const Size view = getSize();
    setInnerContainerSize(vertical ? Size(view.width, total) : Size(total, view.height));
    // Read back, not assumed, because the container may end up with another size than the one
    // asked for; the column must start at its real top.
    const Size inner = getInnerContainerSize();

    float cursor = vertical ? inner.height : 0.f;
    for (Widget* item : items_) {
        const Size s = item->getSize();
        const Point a = item->getAnchorPoint();
        Point p;
        if (vertical) {
            p.y = cursor - s.height + a.y * s.height;
            cursor -= s.height + margin_;
            switch (gravity_) {
                case ListViewGravity::LEFT: p.x = a.x * s.width; break;
                // The anchor is counted in so that the item's edge meets the container's: width
                // 100, anchor 0.5 and inner width 300 give x = 250, with the right edge at 300.
                case ListViewGravity::RIGHT: p.x = inner.width - (1.f - a.x) * s.width; break;
                // Also taken for the gravities of the other axis, so TOP in a vertical list
                // centres.
                default: p.x = inner.width / 2.f + (a.x - 0.5f) * s.width; break;
            }
        } else {
            p.x = cursor + a.x * s.width;
            cursor += s.width + margin_;
            switch (gravity_) {
                case ListViewGravity::TOP: p.y = inner.height - (1.f - a.y) * s.height; break;
                case ListViewGravity::BOTTOM: p.y = a.y * s.height; break;
                default: p.y = inner.height / 2.f + (a.y - 0.5f) * s.height; break;
            }
        }
        item->setPosition(p);
    }
}

void ListView::onSizeChanged() {
    ScrollView::onSizeChanged();
    refreshView();
}

// The entry leaves items_ before the base call, which may free the child; items_ holds no
// reference and must not keep a dead pointer. Children that are not items cause no new layout.
void ListView::removeChild(Node* child, bool cleanup) {
    auto it = std::find(items_.begin(), items_.end(), child);
    const bool wasItem = it != items_.end();
    if (wasItem) items_.erase(it);
    ScrollView::removeChild(child, cleanup);
    if (wasItem) refreshView();
}

void ListView::removeAllChildrenWithCleanup(bool cleanup) {
    items_.clear();
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    refreshView();
}

// Climbs from the touched widget to the list, so a press on a button inside the third row selects
// index 2. Reaching the list itself selects nothing.
void ListView::selectItemOf(Widget* sender) {
    for (Widget* w = sender; w && w != this; w = w->getWidgetParent()) {
        const int index = getIndex(w);
        if (index < 0) continue;
        selectedIndex_ = index;
        // A listener may drop the last reference to the list, so it is held until both listeners
        // have run.
        retain();
        if (listenerTarget_ && listenerSelector_) (listenerTarget_->*listenerSelector_)(this, ListViewEventType::ON_SELECTED_ITEM);
        if (listenerCallback_) {
            // Called through a copy, since the listener may set another callback and so destroy
            // the function that is running.
            ListViewCallback callback = listenerCallback_;
            callback(this, ListViewEventType::ON_SELECTED_ITEM);
        }
        release();
        return;
    }
}

void ListView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // Whether the item keeps its press is known before the scroll view sees the end.
    const bool released = type == TouchEventType::ENDED && !sender->isPressCancelled() &&
                          sender->hitTest(touch->getLocation());
    ScrollView::interceptTouchEvent(type, sender, touch);
    if (released) selectItemOf(sender);
}

// The target is a plain pointer without a reference: clear it with null before the target goes
// away. It is independent of the callback, and both are told when both are set.
void ListView::addEventListenerListView(Ref* target, SEL_ListViewEvent selector) {
    listenerTarget_ = target;
    listenerSelector_ = selector;
}

void ListView::addEventListenerListView(ListViewCallback callback) { listenerCallback_ = std::move(callback); }

Widget* ListView::createCloneInstance() { return ListView::create(); }

// The item model is shared with the source, not cloned. No layout is run here; pushing the copied
// items does that.
void ListView::copySpecialProperties(Widget* model) {
    ScrollView::copySpecialProperties(model);
    if (auto* view = dynamic_cast<ListView*>(model)) {
        setItemModel(view->model_);
        gravity_ = view->gravity_;
        margin_ = view->margin_;
    }
}

// Walks items_ and not the children, so the copies keep their order and are recorded as items of
// the new list.
void ListView::copyClonedWidgetChildren(Widget* model) {
    auto* view = dynamic_cast<ListView*>(model);
    if (!view) {
        ScrollView::copyClonedWidgetChildren(model);
        return;
    }
    for (Widget* item : view->items_) {
        if (Widget* copy = item->clone()) pushBackCustomItem(copy);
    }
}

}  // namespace ui
}  // namespace engine
