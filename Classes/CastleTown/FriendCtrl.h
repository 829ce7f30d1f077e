#pragma once
// The friend screens' controller: one friend screen at a time inside the
// town's window frame, switched by friend mode over a fixed table that gives
// each mode its back, close and battle targets. It answers the frame's back
// and close buttons and, when the friend screens are left, gives the town
// back (frame, bar menu, HUD, music) or hands over to the battle entry for a
// battle against the shown player. The one live instance of its class.

#include <json/json.h>

#include "CastleTown/FrameScreenCtrl.h"
#include "Util/Singleton.h"

namespace CslTown {

class FriendCtrl : public FrameScreenCtrl, public Singleton<FriendCtrl> {
public:
    // Friend modes. 0, 1, 11, 14 and 15 are commands without a table row.
    enum EFriendMode : int {
        MODE_NONE = 0,
        MODE_BACK = 1,
        MODE_EXIT = 2,
        MODE_LIST = 3,
        MODE_NO_FRIENDS = 4,
        MODE_MAKE = 5,
        MODE_DETAIL_LIST = 6,
        MODE_DETAIL_NEARS = 7,
        MODE_DETAIL_REPORT = 8,
        MODE_DETAIL_TOWN = 9,
        MODE_DETAIL_FIND = 10,
        MODE_BAR = 11,
        MODE_DETAIL_RANKING = 12,
        MODE_DETAIL_CHAT = 13,
        MODE_NOTHING = 14,
        MODE_BATTLE = 15,
        MODE_BATTLE_LIST = 16,
        MODE_BATTLE_NEARS = 17,
        MODE_BATTLE_REPORT = 18,
        MODE_BATTLE_TOWN = 19,
        MODE_BATTLE_FIND = 20,
        MODE_NEARS = 21,
        MODE_INVITE = 22,
        MODE_FIND = 23,
    };
    struct ModeRow {
        int mode;
        int back;
        int close;
        int battle;
    };
    static constexpr int kModeRows = 19;
    static const ModeRow kModeTable[kModeRows];
    // The detail mode of a detail window opened from the town.
    static constexpr int kDetailModeTown = MODE_DETAIL_TOWN;

    // What rebuilds a detail page opened from outside after a battle-entry screen.
    static int sDetailMode;
    static bool sbExitBasisClose;
    static bool sbDirectOpen;
    static bool sbBarTouchCtrl;

    // Auto-released; null without the town's window frame. The caller adds
    // it to the town's interface layer. `exitBasisClose`: leaving closes the
    // frame; `directOpen`: leaving reopens the town's HUD.
    static FriendCtrl* create(int mode, bool exitBasisClose, bool directOpen);
    // The same for a detail page opened from outside (its shown player set
    // first); the caller then sets mbListReachable false.
    static FriendCtrl* createDetail(int mode, bool exitBasisClose, bool directOpen);
    // The detail page of a group chat's member.
    static FriendCtrl* createForChat(bool inviteEnabled);
    // The detail page the last battle entry was left from.
    static FriendCtrl* recreateDetailUI();

    bool init(int mode, bool exitBasisClose, bool directOpen);
    void setMode(int mode, int param) override;
    void backMode() { setMode(mPrevMode, 0); }
    // After a change of friendship: leaving reloads the town.
    void setReentry() { mbReentry = true; }

    const ModeRow* getModeRow() const { return mpModeRow; }
    bool isReentry() const { return mbReentry; }
    // The current mode shows a detail page.
    bool isDetail() const;
    static const ModeRow* findRow(int mode);
    static bool isDetailMode(int mode);

    // The friend dialogs' friend button leads back to the list (else it
    // reads as a return).
    bool mbListReachable = true;
    // The players the last friend bonus answer recommended.
    Json::Value mFriendRecommend;

private:
    FriendCtrl();
    static FriendCtrl* make(int mode, bool exitBasisClose, bool directOpen);
    bool frameTargets(int& back, int& close) const override;
    void leave();
    void enterBattle();
    void backToBar();
    void forgetLive();

    const ModeRow* mpModeRow = nullptr;
    bool mbReentry = false;
    bool mbDirectOpen = false;
    bool mbExitBasisClose = true;
    bool mbForChat = false;
};

}  // namespace CslTown
