#pragma once
// The controller of one visiting friend's training on the town field, named
// "BldgFriend": a tap lets the player pick a unit (or, in fast friend
// training, takes the last one) to spar with the friend's unit. Each
// training plans one assist point, dispatches "castle/assistDispatch" (or its
// second form), puts a hidden experience ball on the field and plays the
// bout skit, whose length the friend's gauge counts down. In fast mode, out
// of assist points, one controller at a time spends recovery items on its
// own (the shared recovery triggers).

#include <json/json.h>

#include <vector>

#include "CastleTown/ActCmdBase.h"
#include "CastleTown/growth/ExpBallCtrl.h"
#include "CastleTown/growth/GrowCtrlBase.h"

namespace CslTown {

class AssistFriendInfo;
class ChrNode;
class UISelectUnit;

class ActCmdAssistDispatch : public ActCmdBase {
public:
    ActCmdAssistDispatch(int assistUserID, int assistUnitID, int unitID)
        : mAssistUserID(assistUserID), mAssistUnitID(assistUnitID), mUnitID(unitID) {}
    int getCmdID() const override { return 36; }
    void toJson(Json::Value& out) const override;

    int mAssistUserID;
    int mAssistUnitID;
    int mUnitID;
};

class ActCmdAssistDispatch2 : public ActCmdAssistDispatch {
public:
    ActCmdAssistDispatch2(int assistUserID, int assistUnitID, int unitID, bool fullAssist)
        : ActCmdAssistDispatch(assistUserID, assistUnitID, unitID), mFullAssist(fullAssist) {}
    int getCmdID() const override { return 241; }
    void toJson(Json::Value& out) const override;

    bool mFullAssist;
};

class FriendTrainingCtrl : public GrowCtrlBase {
public:
    static constexpr const char* kNodeName = "BldgFriend";
    // The recovery of fast friend training, shared by all friends.
    enum ERecoverTrigger { RECOVER_NONE = 0, RECOVER_SINGLE = 1, RECOVER_FULL = 2, RECOVER_WAIT = 3 };
    static constexpr int kSingleRecoveryItem = 26;
    static constexpr int kFullRecoveryItem = 15;
    static constexpr float kGaugeFrames = 150.f;

    // What a dispatch answer gives the ball, read leniently.
    struct DispatchResult {
        int resultFlg = 0;
        int resultExp = 0;
        int rawResultExp = -1;
        int castleLv = 0;
        bool hasMembersEffect = false;
        int membersEffect = 0;
        std::vector<ExpBallCtrl::Result> results;
    };
    // False when the answer has no "winLoseData".
    static bool readDispatchAnswer(const Json::Value& answer, DispatchResult& out);

    // Auto-released; null without a friend.
    static FriendTrainingCtrl* create(AssistFriendInfo* info, MainController& controller);
    ~FriendTrainingCtrl() override;
    using engine::Node::init;
    virtual bool init(AssistFriendInfo* info);
    void update(float dt) override;
    bool isTouchable() const override { return mbAvailable; }
    bool touched() override;
    void refresh(int64_t now) override { GrowCtrlBase::refresh(now); }

    bool setupFriendTraining(int unitID);
    // Dispatches the chosen unit's training: the request, the ball and the skit.
    void calcExp();
    void actCmdCallback(const Json::Value& answer);

    void setIsFriendTraining(bool available);
    bool getIsFriendTraining() const { return mbAvailable; }
    void updateCharaExclamationMark();
    void setGaugeVisible(bool visible);
    // None of the training requests is queued or in flight.
    bool isActCmdEnd() const;
    // The saved choice: 0 for a unit the player lacks or that is at its kind's top level.
    static int getLastSelectUnitID();
    static void saveLastSelectUnitID(int unitID);
    // The unit selector of friend training over the town (the HUD closed),
    // auto-released; null without a town. Closing it reopens the HUD.
    static UISelectUnit* openUnitSelecter(int preselected, const char* explain);
    static void closeUnitSelecter(UISelectUnit*& screen);
    // The player's item-use request filled for a recovery item (fast level
    // -1: not sent); the caller sends it.
    static void prepareItemUse(int itemID, int count, int fastLevel);
    void createUnitSelecter();
    void removeMenu();
    void onCloseCallback();
    // 1 "WARN_FT_EMPTY_ITEM", 2 "WARN_EXPBALL_EXIST_NOT_ADD_ASSPT".
    void displayErr(int kind);

    ChrNode* getChrNode() const;
    int getInfoID() const;
    // The friend's index among the visitors (0 for the first).
    void setCtrlIndex(int index) { mCtrlIndex = index; }
    int getCtrlIndex() const { return mCtrlIndex; }
    AssistFriendInfo* getFriendInfo() const { return mpInfo; }
    int getChosenUnitID() const { return mChosenUnitID; }
    ExpBallCtrl* getExpBall() const { return mpExpBall; }
    float getGaugeFramesTotal() const { return mGaugeTotal; }
    UISelectUnit* getUnitSelecter() const { return mpSelecter; }
    // The presentation's length in frames: the longest attack of the
    // characters (seconds) times the bouts, plus 2.25 s.
    static float presentationFrames(float longestAttackSec, int bouts) {
        return (longestAttackSec * static_cast<float>(bouts) + 2.25f) * 30.f;
    }

    static int mFriendAssistCount;
    static int mFreAssCntUpdateIgnoreFrame;
    static int mRecoverTrigger;
    static int mRecoverCount;
    static int mRecoverID;
    static int mRecoverWaitFrame;
    // The shared counts back to none; only while no recovery runs, so that a
    // town rebuilt mid-way keeps it (and its busy mark) going.
    static void resetSharedState();

protected:
    explicit FriendTrainingCtrl(MainController& controller);

private:
    void updateRecovery();
    // Uses the recovery items of a trigger.
    void useRecoveryItems();
    static void switchFastTrainingOff();

    bool mbAvailable = true;
    std::vector<int> mTrafficIDs;
    int mChosenUnitID = 0;
    UISelectUnit* mpSelecter = nullptr;  // retained while open
    ExpBallCtrl* mpExpBall = nullptr;    // retained
    int mAssistPtSeen = -1;
    int mWaitFramesNormal = 240;
    int mWaitFramesFast = 100;
    float mGaugeTotal = 0.f;
    float mGaugeElapsed = 0.f;
    int mCtrlIndex = -1;
    bool mbMemberCard = false;
    AssistFriendInfo* mpInfo = nullptr;  // the player state's record
};

}  // namespace CslTown
