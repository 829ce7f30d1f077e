#pragma once
// The laboratory's growth controllers besides its level-up: equipment
// making, egg hatching, skill and leader-skill levelling and the making of
// kibidango equipment, each on the laboratory's record. The laboratory runs
// one job at a time: a job starts when the laboratory is idle, is applied to
// the record at once and told to the server; it ends when its time is up or
// at once for rubies (the caller pays).

#include "CastleTown/BldgInfoBase.h"
#include "CastleTown/growth/GrowCtrlBase.h"

namespace CslTown {

// The common part: the job's state on the laboratory record.
class LabJobCtrl : public RecordGrowCtrl<LabInfo> {
public:
    // This job runs.
    virtual bool isMaking() const = 0;
    int getRemainSec() const override;
    std::string getEndImmDialogMsg() const override;
    // Ends the running job (`immediately`: now, for rubies) and requests its
    // end (its answer to `callback` on `target` when given); false when it
    // does not run.
    bool endGrowth(bool immediately, engine::Ref* target = nullptr, SEL_ActCmdCallback callback = nullptr);

protected:
    using RecordGrowCtrl::RecordGrowCtrl;
    // Starts the job on `targetID` (equipment, egg or unit) lasting
    // `minutes`; false when the laboratory is busy or the target is below 1.
    bool startJob(int targetID, int minutes, bool useRuby);
    virtual Util::DateTime& endTime() const = 0;
    virtual const char* endImmTextID() const = 0;
    // The record's state of this job and the members that tell it apart.
    virtual void markStarted(int targetID) const = 0;
    virtual int startCmdID() const = 0;
    virtual int endCmdID() const = 0;
    virtual const char* targetKey() const = 0;
    virtual void addMembers(Json::Value&) const {}
};

class BuguMakeCtrl : public LabJobCtrl {
public:
    static BuguMakeCtrl* create(LabInfo* lab, MainController& controller) {
        return make<BuguMakeCtrl>(lab, controller);
    }
    bool isMaking() const override { return getRecord()->isBuguCreate(); }
    bool tryMakeBugu(int buguID, bool useRuby);

private:
    friend class TouchNode;
    using LabJobCtrl::LabJobCtrl;
    Util::DateTime& endTime() const override { return getRecord()->mBuguEndTime; }
    const char* endImmTextID() const override { return "MSG_END_IMM_BUGU"; }
    void markStarted(int id) const override;
    int startCmdID() const override { return 25; }  // "lab/buguCreate"
    int endCmdID() const override { return 26; }    // "lab/buguReceipt"
    const char* targetKey() const override { return "buguID"; }
};

class BuguKibiMakeCtrl : public LabJobCtrl {
public:
    static BuguKibiMakeCtrl* create(LabInfo* lab, MainController& controller) {
        return make<BuguKibiMakeCtrl>(lab, controller);
    }
    bool isMaking() const override { return getRecord()->isBuguKibidangoCreate(); }
    bool tryMakeBuguKibidango(int id);

private:
    friend class TouchNode;
    using LabJobCtrl::LabJobCtrl;
    Util::DateTime& endTime() const override { return getRecord()->mBuguEndTime; }
    const char* endImmTextID() const override { return "MSG_END_IMM_BUGU"; }
    void markStarted(int id) const override;
    int startCmdID() const override { return 25; }
    int endCmdID() const override { return 26; }
    const char* targetKey() const override { return "buguID"; }
    void addMembers(Json::Value& members) const override { members["kibidangoFlg"] = 1; }
};

class EggHatchCtrl : public LabJobCtrl {
public:
    static EggHatchCtrl* create(LabInfo* lab, MainController& controller) {
        return make<EggHatchCtrl>(lab, controller);
    }
    bool isMaking() const override { return getRecord()->isUnitHatch(); }
    bool tryHatch(int unitID, bool useRuby);

    // The units hatched last, newest first, as the save data keeps them
    // (record 14, a JSON array of unit kinds): entry i when the list is not
    // empty, i is a valid index and both entry 0 and entry i are integers;
    // else 0.
    static int getLastHatchUnitID(int i);
    static int getLastHatchUnitIDListCount() { return kLastHatchUnitIDListCount; }
    static constexpr int kLastHatchUnitIDListCount = 8;
    static constexpr int kLastHatchSaveRecord = 14;

private:
    friend class TouchNode;
    using LabJobCtrl::LabJobCtrl;
    Util::DateTime& endTime() const override { return getRecord()->mHatchUnitTime; }
    const char* endImmTextID() const override { return "MSG_END_IMM_EGG"; }
    void markStarted(int id) const override;
    int startCmdID() const override { return 41; }  // "lab/unitHatchStart"
    int endCmdID() const override { return 42; }    // "lab/unitHatchEnd"
    const char* targetKey() const override { return "unitID"; }
};

class SkillLvUpCtrl : public LabJobCtrl {
public:
    static SkillLvUpCtrl* create(LabInfo* lab, MainController& controller) {
        return make<SkillLvUpCtrl>(lab, controller);
    }
    bool isMaking() const override { return getRecord()->isSkillLvUp(); }
    bool tryStartLvUp(int unitID, bool useRuby);
    void doEndLvUp(bool immediately) { endGrowth(immediately); }

protected:
    using LabJobCtrl::LabJobCtrl;
    Util::DateTime& endTime() const override { return getRecord()->mSkillLvUpEndTime; }
    const char* endImmTextID() const override { return "MSG_END_IMM_SKILL"; }
    void markStarted(int id) const override;
    int startCmdID() const override { return 123; }  // "lab/lvUpStartUnitSkill"
    int endCmdID() const override { return 124; }    // "lab/lvUpEndUnitSkill"
    const char* targetKey() const override { return "unitID"; }

private:
    friend class TouchNode;
};

class LeaderSkillLvUpCtrl : public SkillLvUpCtrl {
public:
    static LeaderSkillLvUpCtrl* create(LabInfo* lab, MainController& controller) {
        return make<LeaderSkillLvUpCtrl>(lab, controller);
    }
    bool isMaking() const override { return getRecord()->isLeaderSkillLvUp(); }
    bool tryStartLvUp(int unitID, bool useRuby);

private:
    friend class TouchNode;
    using SkillLvUpCtrl::SkillLvUpCtrl;
    const char* endImmTextID() const override { return "MSG_END_IMM_LEADER_SKILL"; }
    void markStarted(int id) const override;
    void addMembers(Json::Value& members) const override { members["leaderSkillFlg"] = 1; }
};

}  // namespace CslTown
