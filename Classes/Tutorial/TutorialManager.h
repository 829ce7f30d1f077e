#pragma once
// The tutorial script's manager, as far as the player state reads it: the
// error and hold flags, the current step, error recovery and the report of
// the player's own unit levelling up. Present only while the tutorial can run.

#include "Util/Singleton.h"

class TutorialManager : public Singleton<TutorialManager> {
public:
    TutorialManager() : Singleton<TutorialManager>(this) {}
    ~TutorialManager() override = default;

    // Makes the remembered step current again and forgets it; nothing when
    // none is remembered. The step's command runs again once scripts exist.
    void errorRecover();
    void humanLevelupCallback(int level) { mLastHumanLevel = level; }

    bool mbError = false;        // the next player-state load recovers the tutorial
    bool mbHold = false;         // the next merge keeps the server's tutorial step
    int mCurrentStep = 0;
    int mRecoverStep = -1;       // the step to recover, -1 when none
    int mErrorRecoverCalls = 0;
    int mLastHumanLevel = 0;
};
