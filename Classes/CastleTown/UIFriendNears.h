#pragma once
// The players near the player's location (friend mode 21): the position
// goes to the server when the screen opens and on the update button, and
// the server's nearby players fill a two-column grid, each with its
// request (or accept) and detail buttons. Nothing refreshes on a timer;
// which players count as near is the server's decision. Without the right
// to a location nothing is sent and nobody is shown.

#include <vector>

#include "CastleTown/UIFriendBase.h"
#include "Chat/FriendActCmdCtrl.h"
#include "Util/Singleton.h"

class UIDialogBase;

namespace CslTown {

class UIFriendNears : public UIFriendBase, public Singleton<UIFriendNears> {
public:
    static constexpr const char* kScreenName = "FriendNears";
    static constexpr const char* kLayoutFile = "cfr_list.ExportJson";
    static constexpr int kTitleIcon = 7;
    // Requests from nearby players are of this kind.
    static constexpr int kApplyType = 1;

    static UIFriendNears* create();
    ~UIFriendNears() override;
    bool init() override;
    void update(float dt) override;

    void clearClones();
    void setupNearsInfo();

    int getStep() const { return mStep; }
    const std::vector<engine::ui::Widget*>& getRowList() const { return mRowList; }
    engine::ui::Widget* getScrollView() const { return mpScrollView; }

private:
    UIFriendNears();
    void updateInput();

    int mStep = 0;
    bool mbLocationRefused = false;
    std::vector<engine::ui::Widget*> mRowList;  // children of the scroll view
    NearsInfo mSelected;
    UIDialogBase* mpRequestDialog = nullptr;  // retained while open
    UIDialogBase* mpDoneDialog = nullptr;
    engine::ui::Widget* mpDemandTemplate = nullptr;
    engine::ui::Widget* mpScrollView = nullptr;
    engine::ui::Widget* mpAnchor = nullptr;
};

}  // namespace CslTown
