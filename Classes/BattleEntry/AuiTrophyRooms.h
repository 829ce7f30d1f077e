#pragma once
// The trophy battle waiting rooms: the single room (the player against an
// automatically matched opponent) and the team rooms of two or three a side,
// a host who gathers the team and asks for an opposing one, and a member who
// joins a chosen host. Every member but the player shows the placeholder
// unit under the trophy's unknown name; an opposing stranger's name is
// hidden when the battle value says so. A room that takes part in a
// re-match watches the league re-matching poller.

#include "BattleEntry/AuiVsBase.h"
#include "Util/Singleton.h"

namespace CslTown {

// What the five rooms share: their layout, the poller they hang in, the
// member display and the leaving roads.
class AuiTrophyRoomBase : public AuiVsBase {
public:
    static constexpr const char* kLayoutFile = "cbz_matching_league.ExportJson";
    static constexpr int kPollerTag = 1000;
    static constexpr int kPollerDepth = 100;
    static constexpr float kMatchDelay = 1.f;

    int getStep() const { return mStep; }
    float getDelay() const { return mDelay; }

protected:
    AuiTrophyRoomBase() : AuiVsBase(kLayoutFile) {}
    // The base's init, the title and the point display.
    bool initRoom(int battleKind);
    // Hangs the poller in the room with the lobby's leader; false for none.
    bool adopt(CslTownBtlEntryPolling* poller);
    // One member into a slot: only the player shows a leader of its own.
    void showMember(int slot, const ClientInfo& member, bool showReject);
    // The lobby to `mode` with `sound` (0 none, 1 accept, 2 cancel, 3 the
    // second close); the room goes with it.
    void leaveFor(int mode, int sound);
    bool countDownOver() const { return mbCountDownRunning && mCountDown <= 0.f; }
    bool membersChanged();
    // The single and member rooms' waiting troubles: maintenance, a failed
    // poll and the clock running out (to `leaveMode`, or the no-opponent
    // notice in a re-match); true when one was handled.
    static constexpr int kStepError = 3;
    static constexpr int kStepMaintenance = 4;
    static constexpr int kStepNoEnemy = 5;
    bool waitTrouble(int leaveMode);
    // The slots of a team room: two a side in the 2 vs 2 layout, or three.
    void setupTeamLayout(int teamSize);
    // The members to their sides (the player's from slot 0, the others from
    // slot 3), the rest of each side waiting; the count shown.
    int placeTeams(int teamSize, bool skipEmpty, bool rejects, int& mine);
    static void openDialog(const char* textID);
    static bool dialogClosed();
    static void setFrameBackClose(bool on);

    int mStep = 0;
    float mDelay = 0.f;
};

class AuiTrophy1PPol : public AuiTrophyRoomBase, public Singleton<AuiTrophy1PPol> {
public:
    static AuiTrophy1PPol* create();
    ~AuiTrophy1PPol() override;
    bool init() override;
    void update(float dt) override;
    void setupUserInfo(bool sort);

private:
    AuiTrophy1PPol();
    int mTrophyID = 0;
};

// The team host of `teamSize` a side.
class AuiTrpPPolBase : public AuiTrophyRoomBase {
public:
    bool init() override;
    void update(float dt) override;
    void setupUserInfo(bool sort);

protected:
    explicit AuiTrpPPolBase(int teamSize) : mTeamSize(teamSize) {}
    const int mTeamSize;
};

class AuiTrp2PPol : public AuiTrpPPolBase, public Singleton<AuiTrp2PPol> {
public:
    static AuiTrp2PPol* create();
    ~AuiTrp2PPol() override;

private:
    AuiTrp2PPol();
};

class AuiTrp3PPol : public AuiTrpPPolBase, public Singleton<AuiTrp3PPol> {
public:
    static AuiTrp3PPol* create();
    ~AuiTrp3PPol() override;

private:
    AuiTrp3PPol();
};

// The team member of `teamSize` a side.
class AuiTrpCPolBase : public AuiTrophyRoomBase {
public:
    bool init() override;
    void update(float dt) override;
    void setupUserInfo(bool sort);

protected:
    explicit AuiTrpCPolBase(int teamSize) : mTeamSize(teamSize) {}
    const int mTeamSize;
};

class AuiTrp2CPol : public AuiTrpCPolBase, public Singleton<AuiTrp2CPol> {
public:
    static AuiTrp2CPol* create();
    ~AuiTrp2CPol() override;

private:
    AuiTrp2CPol();
};

class AuiTrp3CPol : public AuiTrpCPolBase, public Singleton<AuiTrp3CPol> {
public:
    static AuiTrp3CPol* create();
    ~AuiTrp3CPol() override;

private:
    AuiTrp3CPol();
};

}  // namespace CslTown
