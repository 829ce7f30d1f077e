#pragma once
// The friend training scene's own steps ("special" rows naming the class):
// they act on the runner's target actors and centre, not on a named actor.
// The scene has at most six targets; target i spars at place i.

#include "Skit/SkitCtrl.h"

namespace CslTown {

// The steps of one "special" row, or null for an unknown class name.
SkitCmdBase* createTrnSpecialCmd(const std::string& className, SkitCtrl* runner, bool wait);

class SkitCmdTrnBase : public SkitCmdBase {
public:
    static constexpr int kMaxTargets = 6;
    static constexpr float kWalkSpeed = 250.f;
    static constexpr float kWanderRadius = 40.f;

    SkitCmdTrnBase(SkitCtrl* runner, bool wait, int tag = -1) : SkitCmdBase(runner, wait, NODE_CHR, tag) {}
    bool isWait() override { return mbWait; }

    // Place i's offset from the centre and the direction it faces.
    static engine::Point getPlaceOffset(int i);
    static int getPlaceDir(int i);

protected:
    // The target actors found, by place (null where one is missing).
    std::vector<ChrNode*> targets() const;
    // Every target found runs no more actions.
    bool targetsIdle() const;
};

class SkitCmdWalkForTrn1on1 : public SkitCmdTrnBase {
public:
    using SkitCmdTrnBase::SkitCmdTrnBase;
    void start() override;
    void stop() override;
    bool isDone() override { return targetsIdle(); }
};

class SkitCmdTrn1on1 : public SkitCmdTrnBase {
public:
    using SkitCmdTrnBase::SkitCmdTrnBase;
    void start() override;
    void stop() override;
    bool isDone() override { return targetsIdle(); }
    // The unit whose voice the actor of that tag speaks with.
    int getVoiceUnitID(int tag) const;
    // "SE_ENV_" with the unit's sound code, its "_EQ%d" form when the banks
    // hold one for the equipment; empty for no unit.
    static std::string getVoiceCue(int unitID, int equipIndex);
};

class SkitCmdTrnSolo : public SkitCmdTrnBase {
public:
    using SkitCmdTrnBase::SkitCmdTrnBase;
    void start() override;
    void stop() override;
    bool isDone() override { return isActorIdle(); }
};

class SkitCmdShowResult : public SkitCmdTrnBase {
public:
    using SkitCmdTrnBase::SkitCmdTrnBase;
    void start() override;
    bool isDone() override { return true; }
};

class SkitCmdPutExpBall : public SkitCmdTrnBase {
public:
    using SkitCmdTrnBase::SkitCmdTrnBase;
    void start() override;
    bool isDone() override { return true; }
};

}  // namespace CslTown
