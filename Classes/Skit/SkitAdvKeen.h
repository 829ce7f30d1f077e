#pragma once
// The vault's keen-carrying skits, built in code. SkitAdvKeenExe is one
// delivery: an adventurer comes along the road and brings a new treasure box
// (mode 0) or adds keen to the box, which then grows (mode 1).
// SkitAdvKeenPeriodic is a second adventurer who keeps walking from the road
// to the box and back while there is keen to collect. Both are made by the
// vault's crop controller and find it by its tag.

#include <memory>
#include <string>

#include "Skit/SkitCtrl.h"

namespace CslTown {

class VaultCropCtrl;

// The route points, from the vault's anchor and the road.
struct AdvKeenRoute {
    engine::Point R, R2, B, C, G, H;
    // False without a vault node.
    static bool make(const SkitCtrl& runner, AdvKeenRoute& out);
};

class SkitAdvKeenExe : public SkitCtrl {
public:
    static SkitAdvKeenExe* create(MainController& controller);
    virtual void setup(VaultCropCtrl* vault, int mode, int boxTag, const char* boxAnm);
    using SkitCtrl::setup;
    virtual void setMyUnitID(int id) { mMyUnitID = id; }
    void endSkit() override { removeFromParent(); }

private:
    explicit SkitAdvKeenExe(MainController& controller) : SkitCtrl(controller) {}

    int mMyUnitID = 0;
    VaultCropCtrl* mpVault = nullptr;  // compared only; commands find it by tag
};

class SkitAdvKeenPeriodic : public SkitCtrl {
public:
    static SkitAdvKeenPeriodic* create(MainController& controller, VaultCropCtrl* vault);
    // Queues one loop of the walk for the adventurer of that tag.
    virtual void setup(int actorTag);
    using SkitCtrl::setup;
    // The keen was collected: the adventurer goes back to the road's end.
    virtual void stopSkitAndGoToInitPos();
    virtual void setMyUnitID(int id) { mMyUnitID = id; }
    void endSkit() override { removeFromParent(); }

    int getActorTag() const { return mActorTag; }
    static float getDuration(const engine::Point& from, const engine::Point& to);

private:
    SkitAdvKeenPeriodic(MainController& controller, VaultCropCtrl* vault);
    VaultCropCtrl* vault() const;
    void walk(const engine::Point& to, const char* walkAnm, const char* endAnm, engine::Point& from);

    int mActorTag = -1;
    bool mbShown = false;
    int mVaultTag = -1;
    int mMyUnitID = 0;
};

class SkitCmdAdvCarryKeen : public SkitCmdBase {
public:
    SkitCmdAdvCarryKeen(SkitCtrl* runner, bool wait, int mode, int boxTag, const std::string& boxAnm, int vaultTag)
        : SkitCmdBase(runner, wait, NODE_CHR, -1), mMode(mode), mBoxTag(boxTag), mBoxAnm(boxAnm), mVaultTag(vaultTag) {}
    void start() override;
    void stop() override { stopActor(); }
    bool isDone() override;
    bool isWait() override { return mbWait; }

    // Seconds for the delivery's walks ("25.0f" frames a step).
    static float getDuration(const engine::Point& from, const engine::Point& to);

private:
    void endDelivery() const;

    int mMode;
    int mBoxTag;
    std::string mBoxAnm;
    int mVaultTag;
    int mBackBoxTag = -1;
    int mFlyingBoxTag = -1;
    // Set once the vault has been told; shared with the steps that tell it.
    std::shared_ptr<bool> mpDelivered = std::make_shared<bool>(false);
};

class SkitCmdAdvCarryPeriodicCB : public SkitCmdBase {
public:
    SkitCmdAdvCarryPeriodicCB(SkitCtrl* runner, int actorTag, int runnerTag)
        : SkitCmdBase(runner, true, NODE_CHR, actorTag), mRunnerTag(runnerTag) {}
    void start() override;
    bool isDone() override { return isActorIdle(); }

private:
    int mRunnerTag;
};

}  // namespace CslTown
