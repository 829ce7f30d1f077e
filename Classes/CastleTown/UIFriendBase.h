#pragma once
// The base of every friend screen: a layout-file screen placed just above
// the town's window frame (its dimming background), taking the frame's
// touch priority, with its buttons registered under the screen name, and
// added to the town's interface layer.

#include <string>
#include <vector>

#include "GUI/GUIBase.h"

class UIDialogBase;

namespace engine::ui {
class ImageView;
}

namespace CslTown {

struct NearsInfo;
class FriendActCmdCtrl;

class UIFriendBase : public GUIBase {
public:
    // Answers to a request or an allow: the two are friends already; either list is full.
    static constexpr int kErrFriendsAlready = 10122;
    static constexpr int kErrFriendsAlready2 = 10123;
    static constexpr int kErrFriendFull = 10125;
    static constexpr int kErrFriendFull2 = 10126;

    // The two-column grid of the friend lists.
    static constexpr float kCellHeight = 136.f;
    static constexpr float kColumnGap = 450.f;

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

    // "friend_text" and the "NC_number" count of friends against the cap.
    void setFriendCountLabels();
    // A found player's row: a clone of `templ` with the name, castle level
    // and leader icon, the detail button named "DET" + index and the
    // request (or accept) button named "ACC" + index; with `refuse` also
    // the refuse button "REF" + index and the request mark. Buttons are
    // looked up under the screen's name. Null without a template.
    engine::ui::Widget* makeFoundRow(engine::ui::Widget* templ, const NearsInfo& player, int index,
                                     const char* requestButton, const char* requestTextID, bool refuse);
    // A found player's request button: allows the player's own pending request, else applies
    // with `applyType`. True when it allowed.
    static FriendActCmdCtrl* requests();
    static bool answerFoundPlayer(FriendActCmdCtrl& requests, const NearsInfo& player, int applyType);
    // The index of a released "ACC0003"-style name below `count`; -1 otherwise.
    static int rowIndexOf(const std::string& name, const char* prefix, size_t count);
    // A found player's row into the scroll view's grid: named "nears" +
    // index, placed in the left (even cell) or right column, touchable;
    // `y` moves down a row after each right cell.
    static void placeFoundRow(engine::ui::Widget* scroll, engine::ui::Widget* row, int index, int cell, float left,
                              float& y, std::vector<engine::ui::Widget*>& rows);
    // The friend request controller's found players (none without it), and
    // in `shown` how many get a row (statuses 0 and 2).
    static const std::vector<NearsInfo>& foundPlayers(int& shown);
    static bool isShownPlayer(const NearsInfo& player);
    // The rows leave the scroll view and the input manager.
    static void removeRows(std::vector<engine::ui::Widget*>& rows);
    // An open dialog closes and is let go.
    static void removeDialog(UIDialogBase*& dialog);
    // Auto-released after a successful init; deleted (and null) otherwise.
    template <class T>
    static T* createScreen(T* screen) {
        if (!screen->init()) {
            if (screen->getParent()) screen->removeFromParent();
            delete screen;
            return nullptr;
        }
        screen->autorelease();
        return screen;
    }

protected:
    UIFriendBase() : UIFriendBase("UIFriendBase", "") {}
    UIFriendBase(const char* name, const char* layout);
};

}  // namespace CslTown
