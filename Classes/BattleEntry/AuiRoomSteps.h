#pragma once
// What the step machines of the waiting rooms share on top of the base: the
// poller's place, the battle maintenance and failure checks, the member
// list's refresh, the clock's end, the host's reject button, the one second
// between the match and the battle and the way out once an error dialog is
// closed.

#include "BattleEntry/AuiVsBase.h"

namespace CslTown {

class AuiRoomSteps : public AuiVsBase {
public:
    static constexpr int kPollerTag = 1000;
    static constexpr int kPollerZ = 100;
    static constexpr float kPollerX = 200.f;
    static constexpr float kPollerY = 100.f;
    static constexpr float kStartWait = 1.f;

    // What one of a family's six rooms is.
    struct Shape {
        int teamSize;  // 1 to 3
        bool host;
        int battleStartMode;
    };

    int getStep() const { return mStep; }
    const Shape& getShape() const { return mShape; }
    float getStartTimer() const { return mStartTimer; }

protected:
    AuiRoomSteps(const char* layoutFile, const Shape& shape) : AuiVsBase(layoutFile), mShape(shape) {}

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
    // A host's steps 0 and 1: the clock started, a frame later the wait.
    void hostOpeningStep();
    // A waiting host's room is over: maintenance or failure (steps 6 and 5),
    // or the clock ran out and the lobby went back to the chat. True then.
    bool hostWaitOver();
    // A reject button was released: the member shown in its slot is queued
    // for expulsion and gone from the list, and the released name cleared.
    bool rejectPressed();
    void startWait() { mStartTimer = kStartWait; }
    // Matched: the lobby's back button off and the second before the battle
    // counted in `step`.
    void waitForBattle(int step);
    // The second after the match counted down: true once it is over.
    bool startWaitOver(float dt);
    // That second over: the battle's mode. True then.
    bool battleStarted(float dt);
    // An error dialog of the room is still open.
    static bool errorDialogOpen();
    // Once the error dialog is closed: the back button on again when
    // `reopenBack`, the step `doneStep` and the mode `next`. True then.
    bool leftAfterDialog(int next, int doneStep, bool reopenBack);
    static void toMode(int mode);
    static void backToChat(int mode);
    static void backClose(bool on);

    Shape mShape;
    int mStep = 0;
    float mStartTimer = 0.f;
};

}  // namespace CslTown
