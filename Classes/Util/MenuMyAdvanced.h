#pragma once
// Menus that take a touch exclusively, as the engine's menu does, and can be
// dragged like a list inside a boundary rectangle (parent coordinates).
//
// While the boundary has a width and a height above 0 the menu scrolls: a
// press turns into a drag once the finger has travelled the minimum length
// in total (the pressed item is released then and is not activated), the
// menu glides after the drag (the glide shrinks by 0.95 each update and stops
// at 0.5), and it is held inside the boundary: an overshoot of more than 300
// is first cut to 300, a smaller one snaps back at once. A touch on a gliding
// menu stops it and presses nothing. With an empty boundary the menu is the
// plain engine menu.

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

namespace Util {

class MenuMyAdvanced : public engine::Menu {
public:
    // One entry of a debug menu: a label (null for a gap of 15) and a tag.
    struct DebugMenuParam {
        const char* label;
        int tag;
    };

    static constexpr float kDefaultMinimumTouchLengthToSlide = 30.f;

    static MenuMyAdvanced* create();
    template <class... Items>
    static MenuMyAdvanced* create(engine::MenuItem* first, Items*... rest) {
        return createWithArray(std::vector<engine::MenuItem*>{first, rest...});
    }
    static MenuMyAdvanced* createWithItem(engine::MenuItem* item);
    static MenuMyAdvanced* createWithItems(engine::MenuItem* first, const std::vector<engine::MenuItem*>& rest);
    static MenuMyAdvanced* createWithArray(const std::vector<engine::MenuItem*>& items);
    ~MenuMyAdvanced() override;

    // The items, then the per-frame update.
    bool initWithItems(const std::vector<engine::MenuItem*>& items);

    virtual const engine::Rect& getBoundaryRect() const { return mBoundaryRect; }
    // Stores it, holds the menu inside and scrolls to the upper end.
    virtual void setBoundaryRect(const engine::Rect& rect);
    virtual float getMinimumTouchLengthToSlide() const { return mMinimumTouchLengthToSlide; }
    virtual void setMinimumTouchLengthToSlide(float length) { mMinimumTouchLengthToSlide = length; }

    void update(float dt) override;
    // Also moves the boundary's origin to the point.
    void setPosition(const engine::Point& position) override;
    using engine::Node::setPosition;
    void draw() override;

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // Moves the menu, not the boundary (nothing while scrolling is off).
    void setScrollPosition(const engine::Point& position);
    // The top of the menu's box on the top of the boundary.
    void setScrollPosUpper();
    void setScrollEnabled(bool enabled) { mScrollEnabled = enabled; }
    bool isScrollEnabled() const { return mScrollEnabled; }
    void setInertiaEnabled(bool enabled) { mInertiaEnabled = enabled; }
    bool isInertiaEnabled() const { return mInertiaEnabled; }
    const engine::Point& getInertia() const { return mInertia; }
    float getTouchLength() const { return mTouchLength; }

    static bool IsEffectiveCCRect(const engine::Rect& rect) {
        return rect.size.width > 0.f && rect.size.height > 0.f;
    }
    // The touch's current or previous location lies on the menu's content.
    bool isTouchForMe(engine::Touch* touch) const;

    // A column of font items (the development menus): placed from the last
    // entry upwards, at the right or the left of the window.
    static MenuMyAdvanced* createDebugMenu(const std::vector<DebugMenuParam>& entries, engine::Ref* target,
                                           engine::SEL_MenuHandler handler, const char* fontName, float fontSize,
                                           bool rightSide);
    static MenuMyAdvanced* createDebugMenu(const DebugMenuParam* entries, int count, engine::Ref* target,
                                           engine::SEL_MenuHandler handler, const char* fontName, float fontSize,
                                           bool rightSide);

protected:
    MenuMyAdvanced() = default;

    template <class T>
    static T* make(const std::vector<engine::MenuItem*>& items) {
        T* menu = new T();
        if (menu->initWithItems(items)) {
            menu->autorelease();
            return menu;
        }
        menu->release();
        return nullptr;
    }

    void fixPosition();
    void inertiaMove();
    // Moves the node only.
    void moveBy(const engine::Point& delta);

    engine::Rect mBoundaryRect;
    float mMinimumTouchLengthToSlide = kDefaultMinimumTouchLengthToSlide;
    float mTouchLength = 0.f;
    bool mScrollEnabled = true;
    bool mInertiaEnabled = true;
    engine::Point mInertia;
};

}  // namespace Util
