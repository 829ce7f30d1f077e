#pragma once
// The stadium's team entry (2 vs 2 or 3 vs 3, no ticket needed) and its
// waiting rooms: the 1 vs 1 host room, which asks for the start as soon as
// it has entered, and the team host and member rooms. They keep the league
// rooms' layout and step machines with the stadium's battle kinds, modes and
// looks: every slot shows the unknown unit with "TRP_UN_NAME", there are no
// win frames, spectators or room-kind switch.

#include "BattleEntry/AuiVsBase.h"
#include "BattleEntry/BuiBase.h"
#include "Util/Singleton.h"

namespace CslTown {

class AuiStdmMulti : public BuiBase, public Singleton<AuiStdmMulti> {
public:
    static constexpr const char* kScreenName = "AuiStdmMulti";
    static constexpr const char* kLayoutFile = "cbz_league_team.ExportJson";

    static AuiStdmMulti* create();
    bool init() override;
    void update(float dt) override;
    bool hasSpecialBG() const override { return true; }
    bool hasSpecialSoundBGM() const override { return true; }
    int getStep() const { return mStep; }

protected:
    AuiStdmMulti();

private:
    int mStep = 0;
};

// What the five rooms share: the set-up, the poller, the slots and the
// failure roads.
class AuiStdmRoom : public AuiVsBase {
public:
    static constexpr const char* kLayoutFile = "cbz_matching_league.ExportJson";
    static constexpr float kHandOverSeconds = 1.f;

    bool init() override;
    void update(float dt) override;
    bool hasSpecialBG() const override { return true; }
    bool hasSpecialSoundBGM() const override { return true; }
    // The poller's members in the slots (sorted first when `sort`).
    void setupUserInfo(bool sort);

    int getStep() const { return mStep; }
    int getTeamSize() const { return mTeamSize; }
    bool isHost() const { return mbHost; }

protected:
    // `battleKind` 111 to 113; `icon` the window frame's; `leaveMode` where
    // leaving and errors go; `battleMode` the battle's start.
    AuiStdmRoom(int battleKind, int teamSize, bool host, int icon, int leaveMode, int battleMode);
    virtual CslTownBtlEntryPolling* makePolling() = 0;
    virtual void step(float dt) = 0;

    // The battle maintenance's dialog, then `next`: true when it is on.
    bool maintenance(int next);
    // The poller failed: its error dialog, then `next`.
    bool failed(int next);
    bool countDownOver() const { return mbCountDownRunning && mCountDown <= 0.f; }
    // The members changed: the slots are drawn again.
    bool refreshed();
    void restartCountDown();
    // The lobby to `mode`.
    void leave(int mode);
    // After a dialog: `mode`, back and close on again.
    void afterDialog(int mode, int next);

    int mStep = 0;
    float mTimer = 0.f;
    int mTeamSize;
    bool mbHost;
    int mLeaveMode;
    int mBattleMode;
    bool mbDecided = false;

private:
    void setup1vs1();
    void setupTeam();
    void place(const ClientInfo& member, int slot, bool showReject);

    int mIcon;
};

class AuiStdm1PPol : public AuiStdmRoom, public Singleton<AuiStdm1PPol> {
public:
    static AuiStdm1PPol* create();

protected:
    AuiStdm1PPol();
    CslTownBtlEntryPolling* makePolling() override;
    void step(float dt) override;
};

// The team hosts' step machine.
class AuiStdmTeamHost : public AuiStdmRoom {
protected:
    using AuiStdmRoom::AuiStdmRoom;
    void step(float dt) override;
};

// The team members' step machine.
class AuiStdmTeamMember : public AuiStdmRoom {
protected:
    using AuiStdmRoom::AuiStdmRoom;
    // With the league's rematch flag: the league re-matching poller.
    CslTownBtlEntryPolling* makePolling() override;
    virtual CslTownBtlEntryPolling* makeOwnPolling(unsigned long long token) = 0;
    void step(float dt) override;
};

class AuiStdm2PPol : public AuiStdmTeamHost, public Singleton<AuiStdm2PPol> {
public:
    static AuiStdm2PPol* create();

protected:
    AuiStdm2PPol();
    CslTownBtlEntryPolling* makePolling() override;
};

class AuiStdm3PPol : public AuiStdmTeamHost, public Singleton<AuiStdm3PPol> {
public:
    static AuiStdm3PPol* create();

protected:
    AuiStdm3PPol();
    CslTownBtlEntryPolling* makePolling() override;
};

class AuiStdm2CPol : public AuiStdmTeamMember, public Singleton<AuiStdm2CPol> {
public:
    static AuiStdm2CPol* create();

protected:
    AuiStdm2CPol();
    CslTownBtlEntryPolling* makeOwnPolling(unsigned long long token) override;
};

class AuiStdm3CPol : public AuiStdmTeamMember, public Singleton<AuiStdm3CPol> {
public:
    static AuiStdm3CPol* create();

protected:
    AuiStdm3CPol();
    CslTownBtlEntryPolling* makeOwnPolling(unsigned long long token) override;
};

}  // namespace CslTown
