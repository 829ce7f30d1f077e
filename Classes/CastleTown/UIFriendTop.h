#pragma once
// The friend list (friend mode 3): loads the friend list from the server,
// shows the player's friends and the requests the player has received in a
// two-column scroll list with the add-friend cell first, lets the player
// accept or refuse a request through the friend dialogs and opens a
// player's detail page. With no friends and no requests it hands over to
// the no-friends screen.

#include <vector>

#include "CastleTown/FriendInfo.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UIFriendBase.h"
#include "Util/Singleton.h"

class GUIFont;
class UIDialogBase;

namespace CslTown {

class UIFriendAcceptDialog;
class UIFriendDenyDialog;
class UIFriendDoneDialog;

class UIFriendTop : public UIFriendBase, public Singleton<UIFriendTop> {
public:
    static constexpr const char* kScreenName = "FriendTop";
    static constexpr const char* kLayoutFile = "cfr_list.ExportJson";
    static constexpr float kCellHeight = 136.f;
    static constexpr float kColumnGap = 450.f;
    static constexpr int kTitleIcon = 6;

    static UIFriendTop* create();
    ~UIFriendTop() override;
    bool init() override;
    void update(float dt) override;

    // Rebuilds the rows from mSortedFriends; `first` scrolls to the top.
    void setupFriendInfo(bool first);

    int getStep() const { return mStep; }
    const FriendInfoSortedArr& getSortedFriends() const { return mSortedFriends; }
    const std::vector<engine::ui::Widget*>& getRowList() const { return mRowList; }
    engine::ui::Widget* getAddButton() const { return mpAddButton; }
    engine::ui::Widget* getScrollView() const { return mpScrollView; }
    const FriendInfo& getSelectedFriend() const { return mSelectedFriend; }

private:
    UIFriendTop();
    void clearClones();
    engine::ui::Widget* makeRow(const FriendInfo& record, int index);
    void updateInput();
    // The row index of a released "ACC"/"REF"/"DET" button; -1 for another name.
    int rowIndexOf(const std::string& name, const char* prefix) const;
    void removeDialog(UIDialogBase*& dialog);

    int mStep = 0;
    std::vector<engine::ui::Widget*> mRowList;  // children of the scroll view
    FriendInfoSortedArr mSortedFriends;
    FriendInfo mSelectedFriend;
    bool mbFirstSetup = true;
    engine::Size mInitInnerSize;
    GUIFont* mpCountLabel = nullptr;  // a child of "NC_number"
    UIDialogBase* mpAcceptDialog = nullptr;  // retained while open
    UIDialogBase* mpRefuseDialog = nullptr;
    UIDialogBase* mpDoneDialog = nullptr;
    engine::ui::Widget* mpAddButton = nullptr;
    engine::ui::Widget* mpDemandTemplate = nullptr;
    engine::ui::Widget* mpFriendTemplate = nullptr;
    engine::ui::Widget* mpReceiptTemplate = nullptr;
    engine::ui::Widget* mpScrollView = nullptr;
};

}  // namespace CslTown
