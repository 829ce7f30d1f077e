#include "GUI/InputManager.h"

#include <algorithm>

#include "engine/base/ResetRegistry.h"

InputManager* InputManager::getInstance() {
    if (!mpInstance) new InputManager();  // registers itself
    return mpInstance;
}

InputManager::InputManager() : Singleton<InputManager>(this) {
    engine::registerStateReset("InputManager", [] { delete Singleton<InputManager>::mpInstance; });
}

InputManager::~InputManager() = default;

void InputManager::touchEvent(const std::string& name, TouchEventType type) {
    if (type == TOUCH_EVENT_BEGAN) {
        mLastTouched = name;
    } else if (type == TOUCH_EVENT_ENDED) {
        mLastReleased = name;
    }
}

const char* InputManager::getLastReleasedName(bool clear) {
    mReleasedCopy = mLastReleased;
    if (mReleasedCopy.empty()) return nullptr;
    if (clear) mLastReleased.clear();
    return mReleasedCopy.c_str();
}

const char* InputManager::getLastTouchedName(bool clear) {
    mTouchedCopy = mLastTouched;
    if (mTouchedCopy.empty()) return nullptr;
    if (clear) mLastTouched.clear();
    return mTouchedCopy.c_str();
}

void InputManager::reset() {
    mLastTouched.clear();
    mLastReleased.clear();
    mTouchedCopy.clear();
    mReleasedCopy.clear();
    setDialogResult(false, false, false);
}

void InputManager::setDialogResult(bool yes, bool no, bool closed) {
    mbDialogYes = yes;
    mbDialogNo = no;
    mbDialogClosed = closed;
}

int InputManager::getLayerID(int) {
    int id = mLayerIDs.empty() ? 1 : mLayerIDs.back() + 1;
    mLayerIDs.push_back(id);
    return id;
}

void InputManager::releaseLayerID(int, int id) {
    auto it = std::find(mLayerIDs.begin(), mLayerIDs.end(), id);
    if (it != mLayerIDs.end()) mLayerIDs.erase(it);
}

bool InputManager::isAllowedBackButton(int, int id) const { return !mLayerIDs.empty() && mLayerIDs.back() == id; }
