/*
 * Turns touches on a layer into selected, unselected and activate calls on its items. The touch
 * handlers share state_ and selectedItem_: ccTouchBegan starts tracking, and the others do nothing
 * unless it is on. selectedItem_ is a plain pointer, so removeChild and onExit clear it when the
 * item or the menu goes. The align methods place the items around the menu's origin.
 */
#include "engine/ui/Menu.h"

#include <algorithm>

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItem.h"

namespace engine {

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::createWithItem(MenuItem* item) { return createWithArray({item}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (menu->initWithArray(items)) {
        menu->autorelease();
        return menu;
    }
    menu->release();
    return nullptr;
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setTouchPriority(kMenuHandlerPriority);
    setTouchMode(TouchMode::ONE_BY_ONE);
    setTouchEnabled(true);
    enabled_ = true;
    const Size win = Director::getInstance()->getWinSize();
    // With the anchor ignored, the menu's origin itself lies at its position, the window centre,
    // so an item at (0, 0) appears there.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(win);
    setPosition(Point(win.width / 2.f, win.height / 2.f));
    int z = 0;
    for (MenuItem* item : items) {
        // z grows only for real items: {a, null, b} gives a 0 and b 1. Later items lie in front.
        if (item) addChild(item, z++);
    }
    selectedItem_ = nullptr;
    state_ = MenuState::WAITING;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

std::vector<MenuItem*> Menu::items() const { return getChildrenOfType<MenuItem>(); }

MenuItem* Menu::itemForTouch(Touch* touch) const {
    if (!touch) return nullptr;
    const Point location = touch->getLocation();
    const std::vector<MenuItem*> list = items();
    // Front-most first.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        MenuItem* item = *it;
        if (!item->isVisible() || !item->isEnabled()) continue;
        // Tested in the item's own space, so its scale and rotation count and the rect can start
        // at (0, 0).
        const Point local = item->convertToNodeSpace(location);
        const Size size = item->getContentSize();
        if (Rect(0.f, 0.f, size.width, size.height).containsPoint(local)) return item;
    }
    return nullptr;
}

void Menu::setSelectedItem(MenuItem* item) {
    if (item == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_) selectedItem_->selected();
}

bool Menu::ccTouchBegan(Touch* touch, Event*) {
    if (state_ != MenuState::WAITING || !enabled_ || !isVisibleThroughAncestors()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    state_ = MenuState::TRACKING_TOUCH;
    // Cleared directly so that setSelectedItem neither returns early on the same item nor
    // unselects an old one.
    selectedItem_ = nullptr;
    setSelectedItem(item);
    return true;
}

void Menu::ccTouchMoved(Touch* touch, Event*) {
    if (state_ != MenuState::TRACKING_TOUCH) return;
    // Off all items this passes null, which unselects the current item; tracking goes on, so
    // sliding back selects again.
    setSelectedItem(itemForTouch(touch));
}

// State and pointer are reset before the item's handler runs, because the handler may remove the
// item or the menu; no member is touched after it. The extra reference keeps the item alive
// through both calls. unselected() comes first so that a label's activate() can stop the zoom it
// starts.
void Menu::ccTouchEnded(Touch*, Event*) {
    if (state_ != MenuState::TRACKING_TOUCH) return;
    state_ = MenuState::WAITING;
    MenuItem* item = selectedItem_;
    selectedItem_ = nullptr;
    if (item) {
        item->retain();
        item->unselected();
        item->activate();
        item->release();
    }
}

void Menu::ccTouchCancelled(Touch*, Event*) {
    if (state_ != MenuState::TRACKING_TOUCH) return;
    state_ = MenuState::WAITING;
    MenuItem* item = selectedItem_;
    selectedItem_ = nullptr;
    if (item) item->unselected();
}

// Without this reset a menu that leaves during a touch would stay in tracking and refuse each
// later touch.
void Menu::onExit() {
    if (state_ == MenuState::TRACKING_TOUCH) {
        if (selectedItem_) selectedItem_->unselected();
        selectedItem_ = nullptr;
        state_ = MenuState::WAITING;
    }
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    // Forgotten without unselecting. Tracking goes on, and the next move can pick another item.
    if (child && child == selectedItem_) selectedItem_ = nullptr;
    Layer::removeChild(child, cleanup);
}

void Menu::alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }

// Starting at -padding leaves one gap fewer than items. Two items 40 high with padding 5 give 85,
// so y starts at 42.5 and the centres land at 22.5 and -22.5. This counts on the centre anchor
// that initWithTarget gives items.
void Menu::alignItemsVerticallyWithPadding(float padding) {
    const std::vector<MenuItem*> list = items();
    float height = -padding;
    for (MenuItem* item : list) height += item->getContentSize().height * item->getScaleY() + padding;
    float y = height / 2.f;
    for (MenuItem* item : list) {
        const float h = item->getContentSize().height * item->getScaleY();
        item->setPosition(Point(0.f, y - h / 2.f));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }

// Widths 100 and 50 with padding 10 give 160: x starts at -80 and the centres are -30 and 55.
void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const std::vector<MenuItem*> list = items();
    float width = -padding;
    for (MenuItem* item : list) width += item->getContentSize().width * item->getScaleX() + padding;
    float x = -width / 2.f;
    for (MenuItem* item : list) {
        const float w = item->getContentSize().width * item->getScaleX();
        item->setPosition(Point(x + w / 2.f, 0.f));
        x += w + padding;
    }
}

}  // namespace engine
