#pragma once
// What the step machines of the waiting rooms share on top of the base: the
// poller's place, the battle maintenance and failure checks, the member
// list's refresh, the clock's end, the host's reject button and the one
// second between the match and the battle.

#include "BattleEntry/AuiVsBase.h"

namespace CslTown {

class AuiRoomSteps : public AuiVsBase {
public:
    static constexpr int kPollerTag = 1000;
    static constexpr int kPollerZ = 100;
    static constexpr float kPollerX = 200.f;
    static constexpr float kPollerY = 100.f;
    static constexpr float kStartWait = 1.f;

    int getStep() const { return mStep; }
    float getStartTimer() const { return mStartTimer; }

protected:
    explicit AuiRoomSteps(const char* layoutFile) : AuiVsBase(layoutFile) {}

    // The members drawn again (the rooms' own setupUserInfo).
    virtual void redrawMembers(bool sort) = 0;

    // The poller becomes the room's, at its place.
    void addPoller(CslTownBtlEntryPolling* poller);
    // Battle maintenance (the room-code dialog closed, the maintenance
    // dialog opened) or a failed poller (the lobby's dialog for its code):
    // true, with the step moved to the one given.
    bool maintenanceOrFailure(int maintenanceStep, int failedStep);
    // The poller's member list changed: cleared and drawn, sorted.
    bool membersChanged();
    // The clock ran and reached 0.
    bool countDownOver() const { return mbCountDownRunning && mCountDown <= 0.f; }
    // A reject button was released: the member shown in its slot is queued
    // for expulsion and gone from the list, and the released name cleared.
    bool rejectPressed();
    void startWait() { mStartTimer = kStartWait; }
    // The second after the match counted down: true once it is over.
    bool startWaitOver(float dt);
    static void toMode(int mode);
    static void backClose(bool on);

    int mStep = 0;
    float mStartTimer = 0.f;
};

}  // namespace CslTown
