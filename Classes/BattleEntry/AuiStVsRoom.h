#pragma once
// The stadium-versus waiting rooms: a host and a member (or spectator) room
// for 1 vs 1, 2 vs 2 and 3 vs 3. They work as the free versus rooms do, but
// hide the even-level rule, centre the room code and show every member with
// the unknown unit, and their battles bring the player back to the lobby's
// top after the battle.

#include "BattleEntry/AuiRoomSteps.h"

namespace CslTown {

class AuiStVsRoom : public AuiRoomSteps {
public:
    static constexpr const char* kLayoutFile = "cbz_matching_free.ExportJson";
    // Every member shows this unit.
    static constexpr int kShownUnit = 1;

    bool init() override;
    void update(float dt) override;
    void setupUserInfo(bool sort);

    int getChosenTeam() const { return mChosenTeam; }

protected:
    void redrawMembers(bool sort) override { setupUserInfo(sort); }
    explicit AuiStVsRoom(const Shape& shape);

private:
    CslTownBtlEntryPolling* createPoller() const;
    void updateHost(float dt);
    void updateMember(float dt);
    void fillHost();
    void fillMember();
    void fillSlot(int slot, const CslTownBtlEntryPolling::ClientInfo& member, bool reject);
    int errorMode() const { return mShape.host && mShape.teamSize > 1 ? 26 : 25; }

    int mChosenTeam = 0;
    unsigned int mReferenceUserID = 0;
};

class AuiStVsn1PPol : public AuiStVsRoom {
public:
    static AuiStVsn1PPol* create();

protected:
    AuiStVsn1PPol() : AuiStVsRoom({1, true, 135}) {}
};

class AuiStVsn1CPol : public AuiStVsRoom {
public:
    static AuiStVsn1CPol* create();

protected:
    AuiStVsn1CPol() : AuiStVsRoom({1, false, 137}) {}
};

class AuiStVsn2PPol : public AuiStVsRoom {
public:
    static AuiStVsn2PPol* create();

protected:
    AuiStVsn2PPol() : AuiStVsRoom({2, true, 139}) {}
};

class AuiStVsn2CPol : public AuiStVsRoom {
public:
    static AuiStVsn2CPol* create();

protected:
    AuiStVsn2CPol() : AuiStVsRoom({2, false, 141}) {}
};

class AuiStVsn3PPol : public AuiStVsRoom {
public:
    static AuiStVsn3PPol* create();

protected:
    AuiStVsn3PPol() : AuiStVsRoom({3, true, 143}) {}
};

class AuiStVsn3CPol : public AuiStVsRoom {
public:
    static AuiStVsn3CPol* create();

protected:
    AuiStVsn3CPol() : AuiStVsRoom({3, false, 145}) {}
};

}  // namespace CslTown
