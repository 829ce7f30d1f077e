#pragma once
// The make-friends menu (friend mode 5): the three ways to new friends
// (players nearby, the invitation window, the search), each of the first
// two marked with its bonus while one is open, after the friend bonus
// answer; that answer's recommended players go to the friend controller
// for the search. And the no-friends screen (mode 4), shown in place of the
// friend list to a player with no friends and no requests, leading to the
// menu.

#include <json/json.h>

#include "CastleTown/UIFriendBase.h"

namespace CslTown {

class UIFriendMake : public UIFriendBase {
public:
    static constexpr const char* kScreenName = "UIFriendMake";
    static constexpr const char* kLayoutFile = "cfr_add.ExportJson";
    static constexpr int kTitleIcon = 7;
    // Bonus marks show only while this master value is on.
    static constexpr int kMasterValueBonusOn = 430;
    // The castle level the nearby bonus asks for.
    static constexpr int kMasterValueBonusCastleLv = 346;

    static UIFriendMake* create();
    bool init() override;
    void update(float dt) override;

    void sendCmd_bonusInfo();
    void recCmd_bonusInfoOneCallBack(const Json::Value& answer);
    // The buttons' texts and bonus marks from the player's counters.
    void setUp();

private:
    UIFriendMake() : UIFriendBase(kScreenName, kLayoutFile) {}
};

class UIFriendNone : public UIFriendBase {
public:
    static constexpr const char* kScreenName = "FriendNone";
    static constexpr const char* kLayoutFile = "cfr_how_to.ExportJson";
    static constexpr int kTitleIcon = 6;
    static constexpr int kNavigatorUnitID = 10000;

    static UIFriendNone* create();
    bool init() override;
    void update(float dt) override;

private:
    UIFriendNone() : UIFriendBase(kScreenName, kLayoutFile) {}
};

}  // namespace CslTown
