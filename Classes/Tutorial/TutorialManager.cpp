#include "Tutorial/TutorialManager.h"

void TutorialManager::errorRecover() {
    ++mErrorRecoverCalls;
    if (mRecoverStep < 0) return;
    mCurrentStep = mRecoverStep;
    mRecoverStep = -1;
}
