#include "Battle/Scene/UISelectLeader.h"

#include <strings.h>

#include "GUI/InputManager.h"
#include "Util/Sound/SoundManager.h"

namespace BtlClient {

UISelectLeader* UISelectLeader::create(int leaderUnitID, const MapUnitID2UnitCondition& conditions) {
    auto* panel = new UISelectLeader();
    if (!panel->init(leaderUnitID, conditions)) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool UISelectLeader::init(int leaderUnitID, const MapUnitID2UnitCondition& unitConditions) {
    if (!GUIBase::init()) return false;
    setupTouchEvent();
    scheduleUpdate();
    selectedUnitID = leaderUnitID;
    conditions = unitConditions;
    setLabelWithParent(findWidget("SelectLeader.button_enter"), "text_enter", getConstText("BTLUI_SELLEADER_BTN_DECIDE"),
                       true, false);
    setLabelWithParent("frame_count", "text_count", getConstText("BTLUI_SELLEADER_TIMER_TITLE"), false, false);
    return true;
}

void UISelectLeader::showCount(int n) {
    if (countDownLabel < 0) countDownLabel = addLabelASValue(findWidget("null_center"), "NC_count", n);
    else setLabelASValue(countDownLabel, n, false);
}

void UISelectLeader::setCountDown(int n) {
    if (n < 0) {
        step = kStepFinished;
        showCount(0);
        return;
    }
    if (Sound::SoundManager* s = Singleton<Sound::SoundManager>::mpInstance) s->playSE("SE_COUNT", 1.f, 0.f);
    showCount(n);
}

void UISelectLeader::update(float dt) {
    GUIBase::update(dt);
    if (step == kStepNew) step = kStepRunning;
    if (step == kStepRemove) {
        step = kStepFinished;
        removeFromParent();
        return;
    }
    if (step != kStepRunning) return;
    InputManager* input = Singleton<InputManager>::mpInstance;
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (released == nullptr || strcasecmp(released, "SelectLeader.button_enter") != 0) return;
    decided = true;
    setButtonBrightAndPushEnabled("SelectLeader.button_enter", false);
    step = kStepFinished;
    Sound::SoundManager::playSE4UI_Decide();
    input->clearLastReleased();
}

}  // namespace BtlClient
