#include "Tutorial/TutorialManager.h"

#include <algorithm>
#include <cstring>

#include "CastleTown/UnitQuery.h"
#include "engine/base/ResetRegistry.h"

bool TutorialManager::sbPresentReady = false;

namespace {
const bool kResetRegistered =
    (engine::registerStateReset("TutorialManager present", [] { TutorialManager::sbPresentReady = false; }), true);
}  // namespace

TutorialManager* TutorialManager::create(int step) {
    auto* manager = new TutorialManager();
    if (!manager->loadScriptFile(kScriptFile) || (step > 0 && !manager->commandAt(step))) {
        delete manager;
        return nullptr;
    }
    manager->ready(step);
    return manager;
}

bool TutorialManager::isTutorialManagerEnabled() { return mpInstance && mpInstance->isEnabled(); }

bool TutorialManager::loadScript(const std::string& text) { return mScript.initWithJsonText(text); }

bool TutorialManager::loadScriptFile(const char* file) { return mScript.initWithJsonFile(file); }

void TutorialManager::clear() {
    mbError = mbHold = false;
    mRecoverStep = -1;
    mWaitState = kStateIdle;
    mbLockAll = false;
    mAllowedNames.clear();
    mpBattleSceneBase = nullptr;
}

void TutorialManager::ready(int step) {
    clear();
    if (step <= 0 || !commandAt(step)) {
        theEnd();
        return;
    }
    mCurrentStep = step;
    mWaitState = kStateRunning;
}

void TutorialManager::theEnd() {
    clear();
    mCurrentStep = 0;
    mWaitState = kStateEnded;
}

const DataBase::MasterTutorial* TutorialManager::commandAt(int step) const {
    return step <= 0 ? mScript.getFirst() : mScript.getRecord(step);
}

int TutorialManager::checkNextCommandType() const {
    if (!isEnabled()) return 0;
    const DataBase::MasterTutorial* command = commandAt(mCurrentStep);
    return command && command->cmd == kBattleCommand ? 1 : 0;
}

int TutorialManager::commandProc(bool) {
    if (!isEnabled() || mWaitState == kStateInputName) return kProcDone;
    const DataBase::MasterTutorial* command = commandAt(mCurrentStep);
    if (!command) return kProcDone;
    ++mCommandRuns;
    mLastCommand = command->cmd;
    int result = kProcDone;
    if (command->cmd == kInputNameCommand) {
        mWaitState = kStateInputName;
        result = kProcNameInput;
    } else if (command->cmd == kSetInputNameCommand) {
        mbNameCheck = command->param1 == "on";
    }
    const DataBase::MasterTutorial* next = mScript.getNextRecord(command->id);
    mCurrentStep = next ? next->id : command->id;
    return result;
}

void TutorialManager::inputNameCallback() {
    mbNameCheck = false;
    if (!isEnabled()) return;
    mWaitState = kStateRunning;
    commandProc(true);
}

void TutorialManager::reset() {
    if (!isEnabled()) return;
    clear();
    const DataBase::MasterTutorial* first = mScript.getFirst();
    mCurrentStep = first ? first->id : 0;
    mWaitState = kStateRunning;
}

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

bool TutorialManager::isDefenseLock() const { return isEnabled() && !CslTown::isFinishedDeployUnitTutorial(); }

bool TutorialManager::isBasisLocked() const {
    if (!mAllowedNames.empty()) return true;
    if (mWaitState == 0) return false;
    return !((mWaitState >= 29 && mWaitState <= 32) || mWaitState == 35);
}

bool TutorialManager::isLockedTouchNode(const void*) const {
    if (mWaitState == 0 || mWaitState == 29 || mWaitState == 31) return false;
    return mbLockAll;
}
