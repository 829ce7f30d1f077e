#pragma once
// The waiting rooms of the multi raid and the multi castle attack (siege):
// up to three players on side A; the host starts once enough have joined,
// a joiner waits for the match and goes to the battle a second later. Both
// battle kinds share the host's and the joiner's step machines; the siege
// room also shows the target castle's owner in slot 3.

#include "BattleEntry/AuiVsBase.h"
#include "Util/Singleton.h"

namespace CslTown {

class AuiAttackRoom : public AuiVsBase {
public:
    static constexpr const char* kLayoutFile = "cbz_matching_attack.ExportJson";
    static constexpr int kRaidKind = 62;
    static constexpr int kSiegeKind = 32;
    static constexpr int kPollerTag = 1000;
    static constexpr int kPollerDepth = 100;
    static constexpr float kChildDelay = 1.f;
    // Host steps.
    static constexpr int kHostWaiting = 2;

    ~AuiAttackRoom() override;
    void update(float dt) override;
    // Members into the slots (sorted first when asked).
    void setupUserInfo(bool sort);

    int getStep() const { return mStep; }
    bool isHost() const { return mbHost; }

protected:
    AuiAttackRoom(bool host, bool siege);
    // The base's part and what both kinds set up; false without the base.
    bool initRoom();
    // The poller made by the room, placed and added.
    bool addPoller(CslTownBtlEntryPolling* poller);

private:
    void updateHost();
    void updateChild(float dt);
    void leaveFor(int mode);
    int startWaitStep() const { return mbSiege ? 4 : 3; }
    int errorStep() const { return mbSiege ? 3 : 4; }
    bool startPushed() const { return mbSiege ? isPushedAttackButton() : isPushedSubdueButton(); }
    void setStartBright(bool bright);
    int showSideA(bool withReject, int money);
    void showSiegeSideB(int money);

    bool mbHost;
    bool mbSiege;
    int mStep = 0;
    float mDelay = 0.f;
};

// Mode 71: the multi raid's host.
class AuiSubduePPol : public AuiAttackRoom, public Singleton<AuiSubduePPol> {
public:
    static AuiSubduePPol* create();
    bool init() override;

protected:
    AuiSubduePPol() : AuiAttackRoom(true, false), Singleton<AuiSubduePPol>(this) {}
};

// Mode 74: a player who joined a raid host.
class AuiSubdueCPol : public AuiAttackRoom, public Singleton<AuiSubdueCPol> {
public:
    static AuiSubdueCPol* create();
    bool init() override;

protected:
    AuiSubdueCPol() : AuiAttackRoom(false, false), Singleton<AuiSubdueCPol>(this) {}
};

// Mode 29: the multi castle attack's host.
class AuiGhostPPol : public AuiAttackRoom, public Singleton<AuiGhostPPol> {
public:
    static AuiGhostPPol* create();
    bool init() override;

protected:
    AuiGhostPPol() : AuiAttackRoom(true, true), Singleton<AuiGhostPPol>(this) {}
};

// Mode 32: a player who joined a castle-attack host.
class AuiGhostCPol : public AuiAttackRoom, public Singleton<AuiGhostCPol> {
public:
    static AuiGhostCPol* create();
    bool init() override;

protected:
    AuiGhostCPol() : AuiAttackRoom(false, true), Singleton<AuiGhostCPol>(this) {}
};

}  // namespace CslTown
