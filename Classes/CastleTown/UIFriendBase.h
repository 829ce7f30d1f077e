#pragma once
// The base of every friend screen: a layout-file screen placed just above
// the town's window frame (its dimming background), taking the frame's
// touch priority, with its buttons registered under the screen name, and
// added to the town's interface layer.

#include <string>

#include "GUI/GUIBase.h"

namespace engine::ui {
class ImageView;
}

namespace CslTown {

class UIFriendBase : public GUIBase {
public:
    static UIFriendBase* create();
    static UIFriendBase* create(const char* name, const char* layout);

    bool init() override;
    void update(float dt) override { GUIBase::update(dt); }
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // A screen over the town's window frame: just above its dimming
    // background, at its touch priority, its buttons registered, on the
    // town's interface layer.
    static void placeOnTownFrame(GUIBase& screen);
    // The text of the id; empty when the table has none.
    static const char* text(const char* id);
    // The unit icon of `unitID` with the leader's name in the named image
    // view below `view`.
    static bool setFriendUnitIcon(engine::ui::Widget* view, const char* widgetName, int unitID,
                                  const char* leaderUnitName);

protected:
    UIFriendBase() : UIFriendBase("UIFriendBase", "") {}
    UIFriendBase(const char* name, const char* layout);
};

}  // namespace CslTown
