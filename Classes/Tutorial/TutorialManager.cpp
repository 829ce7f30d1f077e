#include "Tutorial/TutorialManager.h"

#include <algorithm>
#include <cstring>

void TutorialManager::errorRecover() {
    ++mErrorRecoverCalls;
    if (mRecoverStep < 0) return;
    mCurrentStep = mRecoverStep;
    mRecoverStep = -1;
}

bool TutorialManager::isLockedButton(const char* name) {
    if (mWaitState == 0 || mWaitState == 29 || mWaitState == 31) return false;
    if (!name || std::strncmp(name, "ErrorDlg", 8) == 0) return false;
    if (mbLockAll && mAllowedNames.empty()) return true;
    if (mAllowedNames.empty()) return false;
    if (std::find(mAllowedNames.begin(), mAllowedNames.end(), name) == mAllowedNames.end()) return true;
    mAllowedNames.clear();
    runNextCommands();
    return false;
}

bool TutorialManager::isBasisLocked() const {
    if (!mAllowedNames.empty()) return true;
    if (mWaitState == 0) return false;
    return !((mWaitState >= 29 && mWaitState <= 32) || mWaitState == 35);
}
