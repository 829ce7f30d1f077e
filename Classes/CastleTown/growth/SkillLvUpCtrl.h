#pragma once
// The laboratory's skill level-ups: SkillLvUpCtrl raises a unit's skill by
// one level, LeaderSkillLvUpCtrl its leader skill. Both hold the
// laboratory's single work slot (lab state 4, the leader-skill flag telling
// the two apart; each watches only its own) and run the same cycle
// (SkillTwinCtrl): a start checks the unit, the laboratory and the costs,
// buys what is missing when paying, sends "lab/lvUpStartUnitSkill" and takes
// the costs at once; the gauge over the laboratory counts down; a tap on the
// finished laboratory (or a finish-now, "lab/castSavingsForLvUpEndTime")
// raises the unit's level, sends the end and opens the result dialog.

#include <string>

#include "CastleTown/ActCmdBase.h"
#include "CastleTown/LabGrowCtrls.h"
#include "CastleTown/NotificationCtrl.h"

class UIDialogBase;

namespace CslTown {

class UnitInfo;

class ActCmdStSkillLvUp : public ActCmdBase {
public:
    static constexpr int kCmdID = 123;
    ActCmdStSkillLvUp(int labID, int unitID, bool leaderSkill, bool rubyUseFlg)
        : mLabID(labID), mUnitID(unitID), mLeaderSkill(leaderSkill), mRubyUseFlg(rubyUseFlg) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

private:
    int mLabID;
    int mUnitID;
    bool mLeaderSkill;
    bool mRubyUseFlg;
};

class ActCmdEdSkillLvUp : public ActCmdBase {
public:
    static constexpr int kCmdID = 124;
    explicit ActCmdEdSkillLvUp(int labID) : mLabID(labID) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

private:
    int mLabID;
};

// What one level-up step takes, from the twin's master record.
struct SkillLvUpStep {
    bool found = false;
    int type1 = 0;
    int cost1 = 0;
    int type2 = 0;
    int cost2 = 0;
    int minutes = 0;
    int unitLv = 0;  // the unit level it needs
};

class SkillTwinCtrl : public LabJobCtrl {
public:
    // Paying, the rubies do not cover the shortage (9 is the leader skill's uma points).
    static constexpr int kErrLessRuby = 13;
    static constexpr int kErrUnknown = -1;
    static constexpr int kErrLessUmap = 9;

    using engine::Node::init;
    bool init() override;
    bool isTouchable() const override { return true; }
    bool touched() override;
    void refresh(int64_t now) override;
    void update(float dt) override;
    std::string getEndImmDialogMsg() const override;
    // Completes the level-up (`immediately`: finished for rubies, the end
    // being the laboratory's finish-now request, whose answer goes to
    // `callback`); false when none runs.
    bool endGrowth(bool immediately, engine::Ref* target = nullptr, SEL_ActCmdCallback callback = nullptr) override;

    // 0 when the level-up started, else the refusal kind.
    virtual int tryStartLvUp(int unitID, bool payWithRubies);
    virtual void doEndLvUp(bool immediately) { endGrowth(immediately); }
    // The refusal kind of a start, 0 when it may start.
    virtual int checkErr(int unitID, bool pay) const = 0;
    bool startLvUp(int unitID, bool pay);
    void displayErr(int kind, int unitID) const override;
    // The warning's text (empty for 0), numbers filled in.
    std::string errText(int kind, int unitID) const;
    int getInfoID() const { return getRecord()->getID(); }
    // The animation node (by its tag) runs `name` unless it already does.
    void setAnmNodeAnm(const char* name);
    // The step of a unit's next level-up (`found` false without one).
    virtual SkillLvUpStep stepOf(int unitID) const = 0;

protected:
    using LabJobCtrl::LabJobCtrl;
    static const UnitInfo* unitOf(int unitID);
    SkillLvUpStep stepOfRunning() const { return stepOf(getRecord()->mSkillLvUpUnitID); }
    // What tells the twins apart.
    virtual int leaderFlag() const = 0;
    virtual ENotificationID notificationID() const = 0;
    virtual std::string gaugeTitle(int unitID) const = 0;
    virtual void raiseUnitLevel(UnitInfo& unit) const = 0;
    virtual void openResultDialog(int unitID) const = 0;
    // The number a warning of kind 7, 8 or 9 shows; -1 when it has none.
    virtual int errNumber(int kind, int unitID) const = 0;
    // The batch of a step's two costs.
    static void fillBatch(ResBatch& batch, const SkillLvUpStep& step);

    Util::DateTime& endTime() const override { return getRecord()->mSkillLvUpEndTime; }
    void markStarted(int) const override {}

private:
    void updateLvUp();
};

class SkillLvUpCtrl : public SkillTwinCtrl {
public:
    static SkillLvUpCtrl* create(LabInfo* lab, MainController& controller) {
        return make<SkillLvUpCtrl>(lab, controller);
    }
    bool isMaking() const override { return getRecord()->isSkillLvUp(); }
    std::string getErrStr(EGrowErr err) const override;
    int checkErr(int unitID, bool pay) const override;
    SkillLvUpStep stepOf(int unitID) const override;

private:
    friend class TouchNode;
    using SkillTwinCtrl::SkillTwinCtrl;
    const char* endImmTextID() const override { return "UI_TXT_END_IMM_SKL_LVUP"; }
    int leaderFlag() const override { return 0; }
    ENotificationID notificationID() const override { return NOTIFICATION_ID_SKILL_LVUP; }
    std::string gaugeTitle(int unitID) const override;
    void raiseUnitLevel(UnitInfo& unit) const override;
    void openResultDialog(int unitID) const override;
    int errNumber(int kind, int unitID) const override;
};

class LeaderSkillLvUpCtrl : public SkillTwinCtrl {
public:
    static LeaderSkillLvUpCtrl* create(LabInfo* lab, MainController& controller) {
        return make<LeaderSkillLvUpCtrl>(lab, controller);
    }
    bool isMaking() const override { return getRecord()->isLeaderSkillLvUp(); }
    std::string getErrStr(EGrowErr err) const override;
    int checkErr(int unitID, bool pay) const override;
    SkillLvUpStep stepOf(int unitID) const override;

private:
    friend class TouchNode;
    using SkillTwinCtrl::SkillTwinCtrl;
    const char* endImmTextID() const override { return "UI_TXT_END_IMM_LEADER_SKL_LVUP"; }
    int leaderFlag() const override { return 1; }
    ENotificationID notificationID() const override { return NOTIFICATION_ID_LEADER_SKILL_LVUP; }
    std::string gaugeTitle(int unitID) const override;
    void raiseUnitLevel(UnitInfo& unit) const override;
    void openResultDialog(int unitID) const override;
    int errNumber(int kind, int unitID) const override;
};

}  // namespace CslTown
