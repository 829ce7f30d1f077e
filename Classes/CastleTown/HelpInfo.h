#pragma once
// A friend's or another player's request for help, as "help/info" lists
// them: join a battle room (kind 1), fire the cannon in a battle (kind 2) or
// fight an event battle (kind 3; mode 100 is the struggle). The town HUD
// keeps the list; the help screen counts down and answers them.

#include <json/json.h>

#include <string>
#include <vector>

#include "CastleTown/ActCmdBase.h"
#include "Util/DateTime.h"

namespace CslTown {

class HelpInfo {
public:
    enum EKind : int { KIND_ROOM = 1, KIND_CANNON = 2, KIND_EVENT = 3 };
    static constexpr int kStruggleMode = 100;
    static constexpr int kDefaultRemainSec = 180;
    static constexpr int kDefaultLeaderUnitID = 10000;

    static constexpr const char* kDefaultAnswerName = "?";

    // One entry of the answer: members of the right type only, the rest keep
    // the answer's defaults (a leader below 1 is 10000, 180 s, the name "?").
    // The record is stamped with the local time, not handled, its timer set.
    void initWithJson(const Json::Value& json);
    // The local countdown from the remaining seconds, at least 1.
    void calcTimer();
    // A running timer goes down by dt, never below 0.
    void updateTimer(float dt);
    bool isStruggleEventBattle() const { return mKind == KIND_EVENT && mMode == kStruggleMode; }
    bool isStruggle() const { return isStruggleEventBattle(); }
    // A struggle request has no countdown on the help screen.
    bool isEnableTimer() const { return !isStruggleEventBattle(); }
    void toJson(Json::Value& out) const;

    unsigned mUserID = 0;
    int mKind = 0;
    int mMode = 0;
    int mLeaderUnitID = kDefaultLeaderUnitID;
    bool mbFriend = false;
    int mRemainSec = kDefaultRemainSec;
    unsigned long long mToken = 0;
    std::string mUserName = "UNKNOWN";
    std::string mLeaderUnitName;
    Util::DateTime mCreateDate;
    bool mbTimerRunning = true;
    float mTimer = 0.f;
    std::string mCellName;
    bool mbHandled = false;
    int mStageID = 0;
};

using HelpInfoList = std::vector<HelpInfo>;

// The requests the help character announces: every room request, and the
// cannon and struggle requests not handled yet.
int countAnswerableHelp(const HelpInfoList& list);

// "help/info": the help requests for the player.
class ActCmdHelpInfo : public ActCmdBase {
public:
    static constexpr int kCmdID = 113;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
};

}  // namespace CslTown
