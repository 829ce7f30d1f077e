/*
 * A press, hold, drag and release state machine is laid here over the touch handling of the
 * scrolling menu. Each override runs the base handler first; then the start of a touch stores the
 * start point, the per-frame update adds up the hold time and looks for the unit button under that
 * point, and moves are measured against it. The release either leaves the finished gesture for the
 * owner or goes back to idle.
 */
#include "Util/MenuExclusiveBattle.h"

#include <cmath>

#include "Battle/Scene/BattleUnitSelectComponent.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

namespace Util {

MenuExclusiveBattle* MenuExclusiveBattle::create() { return make<MenuExclusiveBattle>({}); }

MenuExclusiveBattle* MenuExclusiveBattle::createWithItem(engine::MenuItem* item) {
    return make<MenuExclusiveBattle>({item});
}

MenuExclusiveBattle* MenuExclusiveBattle::createWithItems(engine::MenuItem* first,
                                                          const std::vector<engine::MenuItem*>& rest) {
    std::vector<engine::MenuItem*> items{first};
    items.insert(items.end(), rest.begin(), rest.end());
    return make<MenuExclusiveBattle>(items);
}

MenuExclusiveBattle* MenuExclusiveBattle::createWithArray(const std::vector<engine::MenuItem*>& items) {
    return make<MenuExclusiveBattle>(items);
}

MenuExclusiveBattle::~MenuExclusiveBattle() = default;

bool MenuExclusiveBattle::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    const bool taken = MenuMyAdvanced::ccTouchBegan(touch, event);
    if (mLongTapEnabled && taken) {
        mShoutState = 1;
        mTouchStartPoint = touch->getLocationInView();
    }
    return taken;
}

void MenuExclusiveBattle::update(float dt) {
    MenuMyAdvanced::update(dt);
    updateCharaShout(dt);
}

void MenuExclusiveBattle::updateCharaShout(float dt) {
    if (!mLongTapEnabled || mShoutState != 1) return;
    mPressTime += dt;
    // The time must exceed the limit: a press of exactly 0.7 s is still waiting.
    if (mPressTime <= kLongTapSeconds) return;
    mShoutState = 2;
    mPressTime = 0.f;
    mLongTapped = true;
    mLongTappedUnitID = getLongTappedUnitID();
    // No unit under the finger withdraws the report just made. With the state back at 0, the same
    // press is not tested again.
    if (mLongTappedUnitID == 0) {
        mShoutState = 0;
        mPressTime = 0.f;
        mLongTapped = false;
    }
}

int MenuExclusiveBattle::getLongTappedUnitID() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Point& start = mTouchStartPoint;
    for (engine::Node* child : getChildren()) {
        auto* icon = dynamic_cast<BattleUnitSelectComponent::MenuItemUnitIcon*>(child);
        if (!icon) continue;
        // The button's position read as a view point and brought back to GL,
        // so its top edge lands where the start point (view) measures from.
        const engine::Point p = director->convertToGL(icon->getPosition()) + getPosition();
        // Overwritten for each icon tested, so after a miss it holds the size of the last one. The
        // size is without the scale, hence the products below.
        mIconSize = icon->getContentSize();
        const float width = mIconSize.width * icon->getScaleX();
        const float height = mIconSize.height * icon->getScaleY();
        // Edges are excluded: with p at (100, 400) and a scaled size of 80 by 90, x must lie
        // between 100 and 180 and y between 310 and 400.
        if (p.x < start.x && start.x < p.x + width && p.y - height < start.y && start.y < p.y) {
            mLongTappedIconPos = icon->getPosition() + getPosition();
            return icon->getUnitID();
        }
    }
    return 0;
}

void MenuExclusiveBattle::ccTouchMoved(engine::Touch* touch, engine::Event* event) {
    MenuMyAdvanced::ccTouchMoved(touch, event);
    // The distance counts from the start of the press, up or down: from y 300, 351 is enough and
    // 350 is not.
    if (mShoutState == 2 && std::fabs(touch->getLocationInView().y - mTouchStartPoint.y) > kShoutDragLength) {
        mShoutState = 3;
        mShoutDragged = true;
    }
}

void MenuExclusiveBattle::ccTouchEnded(engine::Touch* touch, engine::Event* event) {
    MenuMyAdvanced::ccTouchEnded(touch, event);
    if (mShoutState == 1) {
        mShoutState = 0;
        mPressTime = 0.f;
    } else if (mShoutState == 3) {
        mShoutState = 4;
    } else {
        mShoutState = 0;
        mPressTime = 0.f;
        // Also reached from state 0, for instance when long presses are off; a release in state 1
        // does not set it.
        mReleasedWithoutShout = true;
    }
}

void MenuExclusiveBattle::ccTouchCancelled(engine::Touch* touch, engine::Event* event) {
    MenuMyAdvanced::ccTouchCancelled(touch, event);
}

void MenuExclusiveBattle::clearShoutStateAfterShot() {
    // The long-tap and drag reports stay set; they have clear methods of their own.
    mLongTappedUnitID = 0;
    mShoutState = 0;
    mPressTime = 0.f;
}

}  // namespace Util
