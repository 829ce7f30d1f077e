#pragma once
// The friend detail page: one other player's card (name, last login, leader
// unit, castle, cannon and wall levels, unit count, points, league class,
// trophies, badges and, for friends, the battle record). By where it was
// opened and the player's relation (the detail type) it offers a friend
// request, accepting or refusing a received one, deleting a friend,
// attacking a friend's castle, a one-to-one chat, a group invitation, or a
// group chat admission. Callers set the shown player first, then switch the
// friend controller to a detail mode; a group chat reads sUIResult after
// the page closed.

#include "CastleTown/FriendInfo.h"
#include "CastleTown/UIFriendBase.h"
#include "Chat/FriendActCmdCtrl.h"
#include "Util/Singleton.h"

class UIDialogBase;

namespace CslTown {

class UIFriendDetail : public UIFriendBase, public Singleton<UIFriendDetail> {
public:
    static constexpr const char* kScreenName = "FriendDetail";
    static constexpr const char* kLayoutFile = "cfr_details.ExportJson";
    static constexpr int kPointSwitchFrames = 60;
    static constexpr int kValueStrengthClass = 455;
    static constexpr int kValueTrophies = 483;
    static constexpr int kValueBadges = 617;
    static constexpr int kErrLoginUser = 10800;

    enum EDetailType : int {
        DETAIL_TYPE_FRIEND = 0,
        DETAIL_TYPE_NOT_FRIEND = 1,
        DETAIL_TYPE_REQUEST_DISABLED = 2,
        DETAIL_TYPE_REQUESTED = 3,
        DETAIL_TYPE_CHAT_INVITE = 4,
        DETAIL_TYPE_RANKING = 5,
        DETAIL_TYPE_FOUND = 6,
        DETAIL_TYPE_REPORT_DEF_SINGLE = 7,
        DETAIL_TYPE_REPORT_SIEGE = 8,
        DETAIL_TYPE_REPORT_OPPONENT = 9,
        DETAIL_TYPE_REPORT_DETAIL = 10,
        DETAIL_TYPE_APPLICANT = 11,
    };
    using EDetailControlType = int;
    // sUIResult.
    enum EResult : int {
        RESULT_NONE = 0,
        RESULT_ADMISSION_ACCEPTED = 1,
        RESULT_DELETED = 2,
        RESULT_REQUESTED = 3,
        RESULT_ADMISSION_REFUSED = 4,
        RESULT_INVITE = 5,
        RESULT_FRIENDS = 6,
        RESULT_REFUSE_FAILED = 7,
    };

    static NearsInfo sInfo;
    static int sType;
    static int sUIResult;

    static void setupInfoFromFriendInfo(EDetailType type, const FriendInfo* record);
    static void setupInfoFromNearsInfo(EDetailType type, const NearsInfo* record);
    static void copyDetail2Friend(FriendInfo& out);
    static void copyDetail2Nears(NearsInfo& out);

    // Auto-released; null when the layout cannot be used.
    static UIFriendDetail* create(EDetailControlType control, bool inviteEnabled);
    ~UIFriendDetail() override;
    bool init(EDetailControlType control, bool inviteEnabled);
    void update(float dt) override;

    void setInviteBtnEnabled(bool enabled);
    void changeUIMode(int mode);
    void updateInfo();

    int getStep() const { return mStep; }
    bool isModeChanged() const { return mbModeChanged; }
    UIDialogBase* getOpenDialog() const { return mpDialog; }

private:
    UIFriendDetail();
    void setupTitle();
    void setupPanels();
    void updateInput();
    // Opens the dialog on the window frame and keeps it.
    void openDialog(UIDialogBase* dialog, bool opened);
    void removeDialog();
    void showError(const char* textID, int code, bool withCode);
    void allowAnswered(int result);
    void goBack();

    int mStep = 0;
    UIDialogBase* mpDialog = nullptr;  // the one open dialog, retained
    EDetailControlType mControl = 0;
    bool mbInviteEnabled = false;
    bool mbModeChanged = false;
    engine::Node* mpSwitcher = nullptr;  // a child
};

}  // namespace CslTown
