#pragma once
// The league's waiting rooms: the 1 vs 1 host, who waits for an opponent
// (after an audience-entry period when spectators are on), the 1 vs 1
// spectator or re-matched member, and the hosts and members of the 2 vs 2
// and 3 vs 3 team league. Each owns its matchmaking poller, shows the
// members it reports, counts down and hands over to the battle mode once
// matched. A room opened for a re-match after a league battle re-enters the
// matching instead and gives up with a notice when nobody comes in time.

#include "BattleEntry/AuiRoomSteps.h"

namespace CslTown {

class AuiLgRoom : public AuiRoomSteps {
public:
    static constexpr const char* kLayoutFile = "cbz_matching_league.ExportJson";
    static constexpr int kTitleIcon = 9;
    // Spectators may watch league rooms.
    static constexpr int kValueAudience = 472;
    // Team hosts may switch the recruitment condition.
    static constexpr int kValueRoomKindSwitch = 629;

    bool init() override;
    void update(float dt) override;
    // The poller's members in the slots, sorted by entry first when `sort`.
    void setupUserInfo(bool sort);

protected:
    void redrawMembers(bool sort) override { setupUserInfo(sort); }
    explicit AuiLgRoom(const Shape& shape);

    // The room's own poller (not the re-matching one); null when none can be
    // made. Rooms of other battles on these machines give theirs.
    virtual CslTownBtlEntryPolling* createOwnPoller() const;
    // The basis window's title.
    virtual void setupTitle();
    bool canRematch() const { return !(mShape.host && mShape.teamSize > 1); }

private:
    void updateSingleHost(float dt);
    void updateSingleChild(float dt);
    void updateSingleEnd(float dt);
    void updateTeamHost(float dt);
    void updateTeamChild(float dt);
    void restartCountDown(bool child);
    void leaveForNoEnemy(int step);
    // A 1 vs 1 re-match waits for the opponent at once (step 3).
    void startRematchWait();
    // The 1 vs 1 audience-entry wait: left or the room closed, back to the
    // entry (host) or the rooms (member). True then.
    bool leftOrClosed();
    // Where a 1 vs 1 room returns to.
    int awayMode() const { return mShape.host ? 20 : 25; }
    void fillSingle();
    void fillTeam();
};

class AuiLg1PPol : public AuiLgRoom {
public:
    static AuiLg1PPol* create();

protected:
    AuiLg1PPol() : AuiLgRoom({1, true, 23}) {}
};

class AuiLg1CPol : public AuiLgRoom {
public:
    static AuiLg1CPol* create();

protected:
    AuiLg1CPol() : AuiLgRoom({1, false, 23}) {}
};

class AuiLg2PPol : public AuiLgRoom {
public:
    static AuiLg2PPol* create();

protected:
    AuiLg2PPol() : AuiLgRoom({2, true, 37}) {}
};

class AuiLg2CPol : public AuiLgRoom {
public:
    static AuiLg2CPol* create();

protected:
    AuiLg2CPol() : AuiLgRoom({2, false, 40}) {}
};

class AuiLg3PPol : public AuiLgRoom {
public:
    static AuiLg3PPol* create();

protected:
    AuiLg3PPol() : AuiLgRoom({3, true, 43}) {}
};

class AuiLg3CPol : public AuiLgRoom {
public:
    static AuiLg3CPol* create();

protected:
    AuiLg3CPol() : AuiLgRoom({3, false, 46}) {}
};

}  // namespace CslTown
