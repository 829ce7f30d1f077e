#pragma once
// The menu of unit buttons of the in-battle summon bar: a scrolling menu that
// also recognises the shout gesture, a long press on a unit button followed
// by a vertical drag. Its state, for the summon bar to act on:
//   0 idle, 1 pressed (long presses enabled), 2 held more than 0.7 s on a
//   unit button, 3 dragged more than 50 vertically after that, 4 released
//   after the drag. The owner performs the shout in state 4 and then calls
//   clearShoutStateAfterShot; releasing in any other state goes back to 0.

#include "Util/MenuMyAdvanced.h"

namespace Util {

class MenuExclusiveBattle : public MenuMyAdvanced {
public:
    static constexpr float kLongTapSeconds = 0.7f;
    static constexpr float kShoutDragLength = 50.f;

    static MenuExclusiveBattle* create();
    template <class... Items>
    static MenuExclusiveBattle* create(engine::MenuItem* first, Items*... rest) {
        return createWithArray(std::vector<engine::MenuItem*>{first, rest...});
    }
    static MenuExclusiveBattle* createWithItem(engine::MenuItem* item);
    static MenuExclusiveBattle* createWithItems(engine::MenuItem* first, const std::vector<engine::MenuItem*>& rest);
    static MenuExclusiveBattle* createWithArray(const std::vector<engine::MenuItem*>& items);
    ~MenuExclusiveBattle() override;

    void update(float dt) override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // The unit of the button under the press's start point, 0 for none.
    int getLongTappedUnitID();
    void updateCharaShout(float dt);
    void clearShoutStateAfterShot();

    void setLongTapEnabled(bool enabled) { mLongTapEnabled = enabled; }
    bool isLongTapEnabled() const { return mLongTapEnabled; }
    int getShoutState() const { return mShoutState; }
    float getPressTime() const { return mPressTime; }
    int getLongTappedUnitIDOfPress() const { return mLongTappedUnitID; }
    bool isLongTapped() const { return mLongTapped; }
    bool isShoutDragged() const { return mShoutDragged; }
    // The owner took the reports of the long tap and of the drag.
    void clearLongTapped() { mLongTapped = false; }
    void clearShoutDragged() { mShoutDragged = false; }
    bool isReleasedWithoutShout() const { return mReleasedWithoutShout; }
    void setReleasedWithoutShout(bool released) { mReleasedWithoutShout = released; }
    const engine::Point& getLongTappedIconPos() const { return mLongTappedIconPos; }
    const engine::Size& getIconSize() const { return mIconSize; }

protected:
    friend class MenuMyAdvanced;
    MenuExclusiveBattle() = default;

private:
    int mShoutState = 0;
    bool mLongTapEnabled = false;
    float mPressTime = 0.f;
    // View coordinates (origin top left, y down).
    engine::Point mTouchStartPoint;
    int mLongTappedUnitID = 0;
    bool mLongTapped = false;
    bool mShoutDragged = false;
    bool mReleasedWithoutShout = false;
    engine::Point mLongTappedIconPos;
    engine::Size mIconSize;
};

}  // namespace Util
