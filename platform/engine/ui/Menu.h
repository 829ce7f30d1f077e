#pragma once
// A layer of menu items. It is a targeted, swallowing touch delegate at
// kMenuHandlerPriority (settable). Waiting, it claims a touch that begins
// on an enabled, visible item (the item for the touch) and is then
// tracking: the item under the finger is selected as the finger moves; when
// it lifts, the selected item is unselected and activated; a cancelled
// touch only unselects. A disabled or invisible menu claims nothing.
//
// The menu fills the window, centred on its position (the window centre at
// creation), so its items are placed relative to the centre.

#include <vector>

#include "engine/scene/Layer.h"

namespace engine {

class MenuItem;

enum class MenuState { WAITING = 0, TRACKING_TOUCH = 1 };

class Menu : public Layer {
public:
    static constexpr int kMenuHandlerPriority = -128;
    static constexpr float kDefaultPadding = 5.f;

    static Menu* create();
    // Items in order; null entries are skipped.
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item);
    template <class... Items>
    static Menu* create(MenuItem* first, Items*... rest) {
        return createWithArray(std::vector<MenuItem*>{first, rest...});
    }
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    MenuState getState() const { return state_; }
    MenuItem* getSelectedItem() const { return selectedItem_; }

    // The front-most enabled, visible item under the touch, or null.
    MenuItem* itemForTouch(Touch* touch) const;

    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);

    void setHandlerPriority(int priority) { setTouchPriority(priority); }

    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;

    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;

protected:
    Menu() = default;
    // For menus that add gestures of their own: the tracking state and the
    // selected item (unselecting the old one, selecting the new one).
    void setState(MenuState state) { state_ = state; }
    void setSelectedItem(MenuItem* item);
    // Forgets the selected item without unselecting it.
    void forgetSelectedItem() { selectedItem_ = nullptr; }

private:
    std::vector<MenuItem*> items() const;

    bool enabled_ = true;
    MenuState state_ = MenuState::WAITING;
    MenuItem* selectedItem_ = nullptr;  // a child while tracking
};

}  // namespace engine
