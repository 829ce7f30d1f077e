#pragma once
// The laboratory's growth controllers besides its level-up and its crafts
// and hatching (growth/BuguMakeCtrl.h, growth/EggHatchCtrl.h): skill and
// leader-skill levelling, each on the laboratory's record. The laboratory runs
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
    virtual bool endGrowth(bool immediately, engine::Ref* target = nullptr, SEL_ActCmdCallback callback = nullptr);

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
