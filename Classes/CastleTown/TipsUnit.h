#pragma once
// The tips character: one character walking up and down the front of the
// town carrying a hint from "MasterTownTips.json", chosen once each time the
// town is set up. A thank-you tip of one of the player's units comes first;
// otherwise a random tip whose condition the player meets, leaning towards
// the units hatched last when the tuning values ask for it. With its balloon
// (always for a thank-you tip, else one town in five) a tap pauses the walk
// and opens the tips panel; closing the panel resumes the walk and asks the
// server ("castle/setTips") for a reward the player has not had yet.
//
// The node itself is invisible: it follows its character and carries the
// hit rectangle the town controller tests.

#include <json/json.h>

#include "CastleTown/ActCmdBase.h"
#include "CastleTown/MasterData/MasterTownTips.h"
#include "CastleTown/TouchNode.h"
#include "engine/base/Geometry.h"

namespace AEAnm {
class AnmNode;
}

namespace CslTown {

class ChrNode;
class MainController;

// The reward of a tip: "castle/setTips" {"tipsID"}.
class ActCmdSetTips : public ActCmdBase {
public:
    static constexpr int kCmdID = 131;
    explicit ActCmdSetTips(int tipsID) : mTipsID(tipsID) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
    int getTipsID() const { return mTipsID; }

private:
    int mTipsID;
};

class TipsUnit : public TouchNode {
public:
    static constexpr const char* kTipsFile = "MasterTownTips.json";
    static constexpr const char* kGuideModel = "CST_DOC";
    static constexpr int kGuideUnitID = 10000;
    static constexpr int kBalloonPercent = 20;

    // The outcome of a condition test: kind 0 "NONE", 1 "UNIT" (with its
    // unit kind), 2 "MACHIBITO".
    struct TipsDataParam {
        int kind = 0;
        int unitID = 0;
    };

    static TipsUnit* create(MainController& controller);
    ~TipsUnit() override;
    bool init() override;
    void update(float dt) override;
    bool isTouchable() const override { return true; }
    bool touched() override { return isTouchable(); }

    // Loads the tips, chooses one and puts its character on the field; no
    // tip (or no file) leaves the node off the field.
    virtual void setup();
    // Up to the castle's centre and back, for ever.
    virtual void actWalk();
    virtual void actRestartWalk();
    // The walk stops where it is.
    virtual void actWaitTouch();
    // A tap: the panel with the tip's text over the paused walk.
    void doAction() override;

    // The number of candidate tips; the chosen one is kept.
    int selectUnit();
    const DataBase::MasterTownTips* getThankyouTips() const;
    // Whether the player meets the condition; `out` is written only then.
    bool checkJsonData(const std::string& preCon1, const std::string& preCon2, int unitLv, TipsDataParam* out) const;
    // After the panel closed: asks for the reward the player does not have.
    void checkReadTipsBonus();
    void sendCmd_BonusCheck();
    void recCmd_BonusCheckCallBack(const Json::Value& answer);
    // The balloon at the head for that facing (1 right, -1 left).
    void updateBubbleOffestByUnit(ChrNode* character, int direction);

    ChrNode* getCharacter() const { return mpCharacter; }
    AEAnm::AnmNode* getBalloon() const { return mpBalloon; }
    const DataBase::MasterTownTips* getTipRecord() const { return mpTipRecord; }
    int getUnitID() const { return mUnitID; }
    const engine::Size& getTouchSize() const { return mTouchSize; }
    const engine::Point& getWalkFrom() const { return mWalkFrom; }
    const engine::Point& getWalkTo() const { return mWalkTo; }
    // The panel's kind: 1 for the guide, else the walking unit kind.
    int getPanelKind() const;

protected:
    explicit TipsUnit(MainController& controller) : mController(controller) {}

private:
    bool isGuide() const;
    // The balloon's place at the head before the facing's offset.
    engine::Point headPoint() const;

    MainController& mController;
    ChrNode* mpCharacter = nullptr;       // a field child, retained
    AEAnm::AnmNode* mpBalloon = nullptr;  // the character's child
    DataBase::MasterTownTipsArray mTipsTable;
    const DataBase::MasterTownTips* mpTipRecord = nullptr;  // in mTipsTable
    int mUnitID = kGuideUnitID;
    engine::Size mTouchSize;
    engine::Point mWalkFrom;
    engine::Point mWalkTo;
};

// The town's set-up of the tips character: the unit when it stands on the
// field, else null.
TipsUnit* setupTipsUnit(MainController& controller);

}  // namespace CslTown
