/*
 * The code slides a menu node inside a boundary rectangle. The start of a touch stops any glide
 * and picks an item or just takes the touch, moves add up the finger's travel and shift the node
 * once it is long enough, and the per-frame update carries on with the last step as inertia.
 * Scrolling steps end in fixPosition, which corrects the position and weakens the inertia at an
 * edge. The node's position and the boundary are separate: moveBy shifts the node alone, while
 * setPosition takes the boundary's origin along.
 */
#include "Util/MenuMyAdvanced.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/Touch.h"
#include "engine/render/LabelTTF.h"
#include "engine/scene/Director.h"

namespace Util {

namespace {

constexpr float kOvershootCut = 300.f;
constexpr float kGlideFactor = 0.95f;
constexpr float kGlideStop = 0.5f;
constexpr float kEdgeDamping = 0.2f;

// Holds one coordinate of the box's origin in [low, high]; see fixPosition.
void clampAxis(float& v, float low, float high, float& inertia) {
    // With low at -200, a value of -600 is cut to -500 and the inertia ends; the next call finds
    // -500 within the limit and puts it on -200. The callers keep low no greater than high, so the
    // two halves never work against each other.
    if (v < low - kOvershootCut) {
        v = low - kOvershootCut;
        inertia = 0.f;
    } else if (v < low) {
        v = low;
        inertia *= kEdgeDamping;
    }
    if (v > high + kOvershootCut) {
        v = high + kOvershootCut;
        inertia = 0.f;
    } else if (v > high) {
        v = high;
        inertia *= kEdgeDamping;
    }
}

void glide(float& v) {
    if (v == 0.f) return;
    v *= kGlideFactor;
    // Shrinking by a factor alone would go on for a very long time; 0.52 becomes 0.494 and is set
    // to 0.
    if (std::fabs(v) <= kGlideStop) v = 0.f;
}

}  // namespace

MenuMyAdvanced* MenuMyAdvanced::create() { return make<MenuMyAdvanced>({}); }

MenuMyAdvanced* MenuMyAdvanced::createWithItem(engine::MenuItem* item) { return make<MenuMyAdvanced>({item}); }

MenuMyAdvanced* MenuMyAdvanced::createWithItems(engine::MenuItem* first, const std::vector<engine::MenuItem*>& rest) {
    std::vector<engine::MenuItem*> items{first};
    items.insert(items.end(), rest.begin(), rest.end());
    return make<MenuMyAdvanced>(items);
}

MenuMyAdvanced* MenuMyAdvanced::createWithArray(const std::vector<engine::MenuItem*>& items) {
    return make<MenuMyAdvanced>(items);
}

MenuMyAdvanced::~MenuMyAdvanced() = default;

bool MenuMyAdvanced::initWithItems(const std::vector<engine::MenuItem*>& items) {
    if (!engine::Menu::initWithArray(items)) return false;
    // Without the scheduled update there is no glide after a drag, nor any per-frame work in
    // derived menus.
    scheduleUpdate();
    return true;
}

void MenuMyAdvanced::setBoundaryRect(const engine::Rect& rect) {
    mBoundaryRect = rect;
    fixPosition();
    setScrollPosUpper();
}

void MenuMyAdvanced::setPosition(const engine::Point& position) {
    engine::Menu::setPosition(position);
    mBoundaryRect.origin = position;
    // This can shift the node again: a box 100 high starting at the point, in a boundary 300 high,
    // is raised by 200 to be top-aligned.
    fixPosition();
}

// The engine's setPosition is called on purpose. The override would move the boundary too, and as
// it calls fixPosition, which calls moveBy, it would recurse.
void MenuMyAdvanced::moveBy(const engine::Point& delta) { engine::Menu::setPosition(getPosition() + delta); }

void MenuMyAdvanced::setScrollPosition(const engine::Point& position) {
    if (!mScrollEnabled) return;
    engine::Menu::setPosition(position);
    fixPosition();
}

void MenuMyAdvanced::setScrollPosUpper() {
    const engine::Rect box = getBoundingBox();
    moveBy(engine::Point(0.f, mBoundaryRect.getMaxY() - box.getMaxY()));
    fixPosition();
}

void MenuMyAdvanced::draw() { engine::Node::draw(); }

bool MenuMyAdvanced::isTouchForMe(engine::Touch* touch) const {
    if (!touch) return false;
    const engine::Size& size = getContentSize();
    const engine::Rect own(0.f, 0.f, size.width, size.height);
    // Node space puts the menu's own corner at (0, 0), so the rectangle needs no position.
    return own.containsPoint(convertToNodeSpace(touch->getLocation())) ||
           own.containsPoint(convertToNodeSpace(touch->getPreviousLocation()));
}

bool MenuMyAdvanced::ccTouchBegan(engine::Touch* touch, engine::Event*) {
    if (getState() != engine::MenuState::WAITING || !isVisible() || !isEnabled() || !isVisibleThroughAncestors()) {
        return false;
    }
    // Read before the inertia is cleared below, or a touch that stops a glide would look like a
    // press on an item.
    bool gliding = false;
    if (mInertiaEnabled) gliding = mInertia.x != 0.f || mInertia.y != 0.f;
    mTouchLength = 0.f;
    mInertia = engine::Point();
    if (!gliding) {
        if (engine::MenuItem* item = itemForTouch(touch)) {
            setState(engine::MenuState::TRACKING_TOUCH);
            forgetSelectedItem();
            setSelectedItem(item);
            return true;
        }
    }
    // Takes touches on gaps between items, and those that stopped a glide, so that the list can be
    // dragged from there.
    if (IsEffectiveCCRect(mBoundaryRect) && isTouchForMe(touch)) {
        setState(engine::MenuState::TRACKING_TOUCH);
        return true;
    }
    return false;
}

void MenuMyAdvanced::ccTouchMoved(engine::Touch* touch, engine::Event* event) {
    // The base goes first, so an item it leaves selected is still released below. The travel is
    // not reset before the next touch, so this holds for every later move of the drag.
    engine::Menu::ccTouchMoved(touch, event);
    if (!IsEffectiveCCRect(mBoundaryRect)) return;
    const engine::Point d = touch->getLocation() - touch->getPreviousLocation();
    // The length of the path counts, not the distance from the start: 20 to the right and 10 back
    // make 30, which already slides at the default minimum.
    mTouchLength += std::sqrt(d.x * d.x + d.y * d.y);
    if (mTouchLength < mMinimumTouchLengthToSlide) return;
    if (engine::MenuItem* item = getSelectedItem()) {
        item->unselected();
        forgetSelectedItem();
    }
    // Tested only after the item is released, so a long drag cancels the press even with scrolling
    // off.
    if (!mScrollEnabled) return;
    moveBy(d);
    fixPosition();
    // Set after fixPosition, so that the glide starts with the full last step and not one damped
    // at the edge.
    if (mInertiaEnabled) mInertia = touch->getDelta();
}

void MenuMyAdvanced::ccTouchEnded(engine::Touch* touch, engine::Event* event) {
    engine::Menu::ccTouchEnded(touch, event);
}

void MenuMyAdvanced::ccTouchCancelled(engine::Touch* touch, engine::Event* event) {
    engine::Menu::ccTouchCancelled(touch, event);
}

void MenuMyAdvanced::update(float) {
    // No glide while a finger is tracked, otherwise the menu would run on beneath it.
    if (mScrollEnabled && mInertiaEnabled && getState() != engine::MenuState::TRACKING_TOUCH) inertiaMove();
}

void MenuMyAdvanced::inertiaMove() {
    glide(mInertia.x);
    glide(mInertia.y);
    // Runs with zero inertia as well; the fixPosition after it then finishes an overshoot that was
    // only cut to 300 before.
    moveBy(mInertia);
    fixPosition();
}

void MenuMyAdvanced::fixPosition() {
    if (!IsEffectiveCCRect(mBoundaryRect)) return;
    const engine::Rect& b = mBoundaryRect;
    const engine::Rect box = getBoundingBox();
    const float w = box.size.width;
    const float h = box.size.height;
    // A wide menu scrolls until its right edge meets the boundary's, a narrow
    // one stays left-aligned; a tall one until its bottom meets the
    // boundary's, a short one stays top-aligned.
    const float xLow = std::min(b.getMinX(), b.getMaxX() - w);
    const float xHigh = b.getMinX();
    // For a boundary from y 100 to 400, a menu 500 high may have its origin between -100 and 100;
    // one 200 high gets 200 for both limits and stays put.
    const float yLow = b.getMaxY() - h;
    const float yHigh = std::max(b.getMinY(), b.getMaxY() - h);
    engine::Point origin = box.origin;
    clampAxis(origin.x, xLow, xHigh, mInertia.x);
    clampAxis(origin.y, yLow, yHigh, mInertia.y);
    // Applied as a difference because the origin of the box and the node's position need not be
    // the same point.
    moveBy(origin - box.origin);
}

MenuMyAdvanced* MenuMyAdvanced::createDebugMenu(const std::vector<DebugMenuParam>& entries, engine::Ref* target,
                                                engine::SEL_MenuHandler handler, const char* fontName,
                                                float fontSize, bool rightSide) {
    // The font name and size are shared by all font items, so both ways out below put the old
    // values back.
    const std::string savedName = engine::MenuItemFont::fontName();
    const float savedSize = engine::MenuItemFont::fontSize();
    engine::MenuItemFont::setFontName(fontName ? fontName : "");
    engine::MenuItemFont::setFontSize(fontSize);
    MenuMyAdvanced* menu = create();
    if (!menu) {
        engine::MenuItemFont::setFontName(savedName);
        engine::MenuItemFont::setFontSize(savedSize);
        return nullptr;
    }
    // Gaps count as entries here, so two labels with a gap between them already give the wide
    // layout.
    const bool wide = entries.size() >= 3;
    const float W = wide ? 380.f : 120.f;
    engine::Point at(rightSide ? W - 10.f : 96.f, 0.f);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!it->label) {
            at.y += 15.f;
            continue;
        }
        engine::MenuItemFont* item = engine::MenuItemFont::create(it->label, target, handler);
        if (!item) continue;
        if (auto* label = dynamic_cast<engine::LabelTTF*>(item->getLabel())) {
            label->enableShadow(engine::Size(3.f, -3.f), 1.f, 0.f);
        }
        item->setAnchorPoint(rightSide ? engine::Point(1.f, 0.f) : engine::Point(0.f, 0.f));
        item->setPosition(at);
        item->setTag(it->tag);
        menu->addChild(item);
        at.y += item->getContentSize().height;
    }
    engine::MenuItemFont::setFontName(savedName);
    engine::MenuItemFont::setFontSize(savedSize);

    const float contentWidth = wide ? W : W - 86.f;
    menu->setContentSize(engine::Size(contentWidth, at.y));
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Written directly, as setBoundaryRect would already hold and scroll the menu before it is
    // placed. The setPosition that follows replaces the origin, so the size is what lasts: a
    // window 720 high gives a boundary 520 high, starting at y 100.
    menu->mBoundaryRect = engine::Rect(86.f, 0.f, contentWidth, win.height - 200.f);
    menu->setPosition(engine::Point(rightSide ? win.width - W : 0.f, 100.f));
    menu->setScrollPosUpper();
    return menu;
}

MenuMyAdvanced* MenuMyAdvanced::createDebugMenu(const DebugMenuParam* entries, int count, engine::Ref* target,
                                                engine::SEL_MenuHandler handler, const char* fontName,
                                                float fontSize, bool rightSide) {
    std::vector<DebugMenuParam> list;
    // A null array or a count of 0 or less yields an empty list, and so a menu without items.
    for (int i = 0; entries && i < count; ++i) list.push_back(entries[i]);
    return createDebugMenu(list, target, handler, fontName, fontSize, rightSide);
}

}  // namespace Util
