#include "Battle/Scene/UISelectLeader.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UISelectUnitElement.h"
#include "CastleTown/UIUtil.h"
#include "GUI/InputManager.h"
#include "Util/MenuExclusiveBattle.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"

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
    layoutKind = findWidget("ScrollView_hrz") != nullptr ? 1 : 0;
    if (isVerticalUI()) initVerticalUI();
    else initDefaultUI(leaderUnitID);
    return true;
}

UISelectLeader::LeaderSelectLayer* UISelectLeader::LeaderSelectLayer::createWithUnitIDArray(
    const std::vector<BattleUnitSelectComponent::ButtonForm>& forms, int leaderUnitID,
    const MapUnitID2UnitCondition& conditions) {
    auto* layer = new LeaderSelectLayer();
    if (!layer->initWithUnitIDArray(forms, leaderUnitID, true)) {
        delete layer;
        return nullptr;
    }
    for (const auto& [unitID, condition] : conditions)
        layer->setUnitConditionIcon(unitID, condition.conditionRow, condition.conditionColumn);
    layer->autorelease();
    return layer;
}

void UISelectLeader::LeaderSelectLayer::setIconPositionToPointX(int unitID, float x) {
    engine::Point at;
    if (unitMenu == nullptr || !getMenuItemPosition(at, unitID)) return;
    unitMenu->setPositionX(unitMenu->getPositionX() + x - (at.x - 60.f * getUiScale()));
}

int UISelectLeader::getSelectUnitSortMode() { return CslTown::UISelectUnitElement::getDefaultSortType(); }

void UISelectLeader::getSelectLeaderUnitParamList(const CslTown::PlayerInfo& player,
                                                  const MapUnitID2UnitCondition& conditions,
                                                  std::vector<UISelectLeaderUnitParam>& out) {
    out.clear();
    const DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    if (master == nullptr) return;
    for (const CslTown::UnitInfo* unit : player.getDeckInfo().mUnits) {
        if (unit == nullptr || unit->mUnitID == 0 || unit->mUnitID == BattleUnitSelectLayer::kCannonUnitID ||
            unit->mLv == 0)
            continue;
        const DataBase::MasterUnitParameter* record =
            master->mMasterUnitParameterArray.getMasterUnitParameterWithID(unit->mUnitID, false);
        if (record == nullptr || record->ID <= 0) continue;
        UISelectLeaderUnitParam param;
        param.unitID = unit->mUnitID;
        param.level = unit->mLv;
        param.cost = record->cost;
        param.nickname = player.getUnitCustomName(unit->mUnitID);
        const auto found = conditions.find(unit->mUnitID);
        if (found != conditions.end()) {
            param.conditionRow = found->second.conditionRow;
            param.conditionColumn = found->second.conditionColumn;
            param.onHold = found->second.onHold;
        }
        out.push_back(param);
    }
}

void UISelectLeader::sortSelectLeaderUnitParamList(std::vector<UISelectLeaderUnitParam>& list, int sortMode) {
    if (sortMode == 0) std::sort(list.begin(), list.end(), SortByCostASCFunctor());
    else std::sort(list.begin(), list.end(), SortByUnitLvDESCFunctor());
}

void UISelectLeader::initDefaultUI(int leaderUnitID) {
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    if (player == nullptr) return;
    std::vector<UISelectLeaderUnitParam> units;
    getSelectLeaderUnitParamList(*player, conditions, units);
    std::vector<BattleUnitSelectComponent::ButtonForm> forms;
    for (const UISelectLeaderUnitParam& unit : units)
        forms.push_back(BattleUnitSelectComponent::ButtonForm{unit.unitID, unit.level, unit.cost,
                                                              BattleUnitSelectLayer::kUnlimitedSummons, 0, ""});
    leaderLayer = LeaderSelectLayer::createWithUnitIDArray(forms, leaderUnitID, conditions);
    if (leaderLayer == nullptr) return;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float margin = (win.width - leaderLayer->getMenuWidth()) * 0.5f;
    leaderLayer->setPosition(engine::Point(std::max(0.f, margin),
                                           win.height * 0.5f - 10.f * Sound::SoundManager::getScreenScale()));
    leaderLayer->setScrollEnabled(margin < -20.f);
    leaderLayer->setIconPositionToPointX(leaderUnitID, win.width * 0.5f);
    leaderLayer->setScale(1.f, 0.f);
    leaderLayer->runAction(engine::ScaleTo::create(0.12f, 1.f, 1.f));
    addChild(leaderLayer);
}

void UISelectLeader::initVerticalUI() {
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    if (player == nullptr) return;
    getSelectLeaderUnitParamList(*player, conditions, gridUnits);
    sortSelectLeaderUnitParamList(gridUnits, getSelectUnitSortMode());
}

void UISelectLeader::selectLeader(int unitID) {
    if (unitID == selectedUnitID) return;
    selectedUnitID = unitID;
    Sound::SoundManager::playSE4UI_Tap();
    CslTown::UIUtil::saveSelectLeader(unitID, kSaveMode);
    std::printf("Select %d\n", unitID);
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
    if (leaderLayer != nullptr && (leaderLayer->isTappedSummoner() || leaderLayer->isTappedShooter())) {
        leaderLayer->clearTapEvents();
        if (leaderLayer->getSelectedUnitID() > 0) selectLeader(leaderLayer->getSelectedUnitID());
    }
    InputManager* input = Singleton<InputManager>::mpInstance;
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (released == nullptr || strcasecmp(released, "SelectLeader.button_enter") != 0) return;
    decided = true;
    setButtonBrightAndPushEnabled("SelectLeader.button_enter", false);
    if (leaderLayer != nullptr) leaderLayer->setButtonsEnabled(false);
    step = kStepFinished;
    Sound::SoundManager::playSE4UI_Decide();
    input->clearLastReleased();
}

}  // namespace BtlClient
