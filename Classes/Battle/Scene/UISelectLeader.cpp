/*
 * Lets the player pick the unit that leads the next game and reports the pick through state that
 * the owner polls. Set-up copies the condition marks, reads from the layout whether to build a row
 * or a grid, then fills it from the player's deck. After that, update turns taps on units into a
 * new selected unit and the enter button into the decision, while the owner feeds setCountDown.
 * Either the decision or a negative count finishes the panel, and the decided flag tells the two
 * apart.
 */
#include "Battle/Scene/UISelectLeader.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UISelectUnitElement.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/BasisIcon.h"
#include "GUI/InputManager.h"
#include "GUI/Widgets/GUIAnmMarks.h"
#include "GUI/Widgets/UnitIcon.h"
#include "Util/MenuExclusiveBattle.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/ui/ScrollView.h"

namespace BtlClient {

// The caller gets an autoreleased panel, so it must add it to a parent or retain it; a failed init
// yields null.
UISelectLeader* UISelectLeader::create(int leaderUnitID, const MapUnitID2UnitCondition& conditions) {
    auto* panel = new UISelectLeader();
    if (!panel->init(leaderUnitID, conditions)) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

// The order matters: both builders read the conditions member, and initWidget sets the layout kind
// that isVerticalUI tests. A missing player or an empty deck still returns true, which leaves a
// panel with no units to tap but a working enter button.
bool UISelectLeader::init(int leaderUnitID, const MapUnitID2UnitCondition& unitConditions) {
    if (!GUIBase::init()) return false;
    scheduleUpdate();
    selectedUnitID = leaderUnitID;
    conditions = unitConditions;
    initWidget();
    if (isVerticalUI()) initVerticalUI(leaderUnitID);
    else initDefaultUI(leaderUnitID);
    return true;
}

void UISelectLeader::initWidget() {
    setupTouchEvent();
    setVisibility("ScrollView", false);
    setTitleIconAndText("center_title", static_cast<CslTown::EBasisIcon>(kTitleBasisIcon),
                        "BTLUI_SELLEADER_RIBBON_TITLE");
    setLabelWithParent("window_title", "lead_text", getConstText("BTLUI_SELLEADER_RIBBON_SUBTITLE"), false, false);
    setLabelWithParent(findWidget("SelectLeader.button_enter"), "text_enter", getConstText("BTLUI_SELLEADER_BTN_DECIDE"),
                       true, false);
    setLabelWithParent("frame_count", "text_count", getConstText("BTLUI_SELLEADER_TIMER_TITLE"), false, false);
    // The layout itself decides the kind: a widget with the grid's name makes it vertical,
    // otherwise the row is used.
    layoutKind = findWidget(kGridViewName) != nullptr ? 1 : 0;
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

// With a scale of 1, an icon at 500 and x = 480, the menu shifts by 480 - (500 - 60) = 40. A unit
// without a menu item leaves the row where it is.
void UISelectLeader::LeaderSelectLayer::setIconPositionToPointX(int unitID, float x) {
    engine::Point at;
    if (unitMenu == nullptr || !getMenuItemPosition(at, unitID)) return;
    unitMenu->setPositionX(unitMenu->getPositionX() + x - (at.x - 60.f * getUiScale()));
}

int UISelectLeader::getSelectUnitSortMode() { return CslTown::UISelectUnitElement::getDefaultSortType(); }

void UISelectLeader::getSelectLeaderUnitParamList(const CslTown::PlayerInfo& player,
                                                  const MapUnitID2UnitCondition& conditions,
                                                  std::vector<UISelectLeaderUnitParam>& out) {
    // Cleared first, so a missing master table gives an empty list and not the caller's old
    // entries.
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
        // A unit without an entry keeps the defaults: row 0, column 0, not on hold.
        if (found != conditions.end()) {
            param.conditionRow = found->second.conditionRow;
            param.conditionColumn = found->second.conditionColumn;
            param.onHold = found->second.onHold;
        }
        out.push_back(param);
    }
}

// Both orders fall back on the unit ID, so units of equal cost or level keep the same places each
// time although std::sort is not stable.
void UISelectLeader::sortSelectLeaderUnitParamList(std::vector<UISelectLeaderUnitParam>& list, int sortMode) {
    if (sortMode == 0) std::sort(list.begin(), list.end(), SortByCostASCFunctor());
    else std::sort(list.begin(), list.end(), SortByUnitLvDESCFunctor());
}

// Builds the row in deck order; the sort mode is not applied here.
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
    // Half the free width, negative when the row is wider than the window. In a window of 960, a
    // menu of 800 gives 80 and starts there; one of 1200 gives -120, starts at 0 and scrolls. An
    // overflow of up to 40 in total stays fixed.
    const float margin = (win.width - leaderLayer->getMenuWidth()) * 0.5f;
    leaderLayer->setPosition(engine::Point(std::max(0.f, margin),
                                           win.height * 0.5f - 10.f * Sound::SoundManager::getScreenScale()));
    leaderLayer->setScrollEnabled(margin < -20.f);
    leaderLayer->setIconPositionToPointX(leaderUnitID, win.width * 0.5f);
    // Starts flat and unfolds vertically to full height.
    leaderLayer->setScale(1.f, 0.f);
    leaderLayer->runAction(engine::ScaleTo::create(0.12f, 1.f, 1.f));
    addChild(leaderLayer);
}

void UISelectLeader::initVerticalUI(int leaderUnitID) {
    if (engine::ui::Widget* unused = findWidget("ScrollView")) unused->removeFromParent();
    auto* view = dynamic_cast<engine::ui::ScrollView*>(findWidget(kGridViewName));
    engine::ui::Widget* templ = view != nullptr ? getChildByNameRec(view, kGridButtonTemplate) : nullptr;
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    // From here on the grid members are set only when view, template and player all exist;
    // elsewhere a null gridView means there is no grid.
    if (view == nullptr || templ == nullptr || player == nullptr) return;
    std::vector<UISelectLeaderUnitParam> units;
    getSelectLeaderUnitParamList(*player, conditions, units);
    if (units.empty()) return;
    sortSelectLeaderUnitParamList(units, getSelectUnitSortMode());
    gridView = view;
    setEnabledAndVisibility(view, true, true);
    setVisibility("unit_frame", true);

    const engine::Size viewSize = view->getSize();
    const float rowHeight = templ->getSize().height;
    const int rows = getGridRowCount(static_cast<int>(units.size()));
    // For 14 units there are 3 rows, so with rows 100 high the content is 24 + 300 = 324.
    const float innerHeight = kGridTopMargin + static_cast<float>(rows) * rowHeight;
    view->setInnerContainerSize(engine::Size(view->getInnerContainerSize().width, innerHeight));
    view->jumpToTop();
    const float x0 = templ->getPositionX();
    float y0 = templ->getPositionY();
    // Positions count from the bottom of the content, so content taller than the view must lift
    // the first row by the difference: 324 in a view of 250 raises it by 74, before the top margin
    // is taken off.
    if (innerHeight > viewSize.height) y0 += innerHeight - viewSize.height;
    y0 -= kGridTopMargin;
    // Spreads the columns between equal side margins: a width of 640 with the template at 70 gives
    // (640 - 140) / 5 = 100, so columns at 70, 170 and on to 570.
    const float columnStep = (viewSize.width - 2.f * x0) / static_cast<float>(kGridColumns - 1);
    int placed = 0;
    for (const UISelectLeaderUnitParam& unit : units) {
        engine::ui::Widget* button = templ->clone();
        const engine::Point at(x0 + static_cast<float>(placed % kGridColumns) * columnStep,
                               y0 - static_cast<float>(placed / kGridColumns) * rowHeight);
        // A unit that fails is skipped without counting in placed, so the next one takes its cell
        // and no gap appears.
        if (button == nullptr || !setupCloneButton(button, at, unit)) continue;
        view->addChild(button);
        gridButtons[unit.unitID] = button;
        ++placed;
    }
    // Removed only after the loop, since each button is cloned from it.
    templ->removeFromParent();
    selectUnitButton(leaderUnitID);
}

// The icon is created first, so a failure returns before the clone is registered for touch.
bool UISelectLeader::setupCloneButton(engine::ui::Widget* button, const engine::Point& position,
                                      const UISelectLeaderUnitParam& param) {
    GUIUnitIcon* icon = GUIUnitIcon::create(param.unitID, param.nickname.c_str(), param.level, 0, true, 0);
    if (icon == nullptr) return false;
    // update compares released names with this one to find the unit; unit 12 becomes "unt12".
    button->setName("unt" + std::to_string(param.unitID));
    button->setVisible(true);
    button->setPosition(position);
    if (InputManager* input = Singleton<InputManager>::mpInstance) input->setupTouchEvent(button, kName);
    engine::ui::Widget* slot = getChildByNameRec(button, "unit");
    if (slot == nullptr) slot = button;
    icon->setName("guiicon");
    slot->addChild(icon);
    if (GUIUnitConditionIcon* mark = GUIUnitConditionIcon::create(param.conditionRow, param.conditionColumn)) {
        mark->setPosition(engine::Point(45.f, 45.f));
        mark->setScale(1.3f);
        slot->addChild(mark);
    }
    return true;
}

// Visits the whole grid so that the previous leader loses its marks; an ID not in the grid clears
// them all.
void UISelectLeader::selectUnitButton(int unitID) {
    for (const auto& [id, button] : gridButtons) {
        const bool on = id == unitID;
        setVisibility(button, "unit_check", on);
        auto* icon = dynamic_cast<GUIUnitIcon*>(getChildByNameRec(button, "guiicon"));
        if (icon != nullptr && icon->getIconPtr() != nullptr) icon->getIconPtr()->setLeaderLabel(on, false);
    }
}

void UISelectLeader::onEnter() {
    UIBase::onEnter();
    if (gridView == nullptr) return;
    const auto found = gridButtons.find(selectedUnitID);
    if (found == gridButtons.end()) return;
    engine::ui::Layout* inner = gridView->getInnerContainer();
    const float viewHeight = gridView->getSize().height;
    // Within the content: the first rows never drop below the view's top.
    const float lowest = std::min(0.f, viewHeight - inner->getSize().height);
    // Centres the button, then clamps to the content. With a view of 250 and content of 324 the
    // range is -74 to 0: a button at 160 gives -35, one at 250 would give -125 and stops at -74,
    // the top. Content that fits stays at 0.
    const float y = std::max(lowest, std::min(0.f, viewHeight * 0.5f - found->second->getPositionY()));
    inner->setPosition(engine::Point(inner->getPositionX(), y));
}

void UISelectLeader::disableGrid() {
    for (const auto& entry : gridButtons) entry.second->setTouchEnabled(false);
    if (gridView == nullptr) return;
    gridView->stopAutoScrollChildren();
    gridView->setTouchEnabled(false);
}

// The choice is saved on each change and not on the decision, so a count-down that runs out keeps
// the last tapped unit.
void UISelectLeader::selectLeader(int unitID) {
    if (unitID == selectedUnitID) return;
    selectedUnitID = unitID;
    Sound::SoundManager::playSE4UI_Tap();
    CslTown::UIUtil::saveSelectLeader(unitID, kSaveMode);
    std::printf("Select %d\n", unitID);
}

void UISelectLeader::showCount(int n) {
    // A negative handle means the label does not exist yet; the first count creates it and later
    // ones only change its number.
    if (countDownLabel < 0) countDownLabel = addLabelASValue(findWidget("null_center"), "NC_count", n);
    else setLabelASValue(countDownLabel, n, false);
}

void UISelectLeader::setCountDown(int n) {
    // Zero still ticks and shows 0; the panel ends only on a value below it, with decided left
    // false.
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
    // Falls through to the running step, so input is already handled in the first frame.
    if (step == kStepNew) step = kStepRunning;
    if (step == kStepRemove) {
        step = kStepFinished;
        removeFromParent();
        // Removal may release the panel, so nothing may touch its members afterwards.
        return;
    }
    if (step != kStepRunning) return;
    if (leaderLayer != nullptr && (leaderLayer->isTappedSummoner() || leaderLayer->isTappedShooter())) {
        // Cleared once read, so that one tap is not handled again in the next frame.
        leaderLayer->clearTapEvents();
        if (leaderLayer->getSelectedUnitID() > 0) selectLeader(leaderLayer->getSelectedUnitID());
    }
    InputManager* input = Singleton<InputManager>::mpInstance;
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (released != nullptr && !decided) {
        for (const auto& [unitID, button] : gridButtons) {
            if (strcasecmp(released, button->getName().c_str()) != 0) continue;
            selectUnitButton(unitID);
            selectLeader(unitID);
            input->clearLastReleased();
            // The name is used up, so the enter button test below must not see it.
            released = nullptr;
            break;
        }
    }
    // Without an input manager released is null, so the code after this line can use input
    // unchecked.
    if (released == nullptr || strcasecmp(released, "SelectLeader.button_enter") != 0) return;
    decided = true;
    setButtonBrightAndPushEnabled("SelectLeader.button_enter", false);
    if (leaderLayer != nullptr) leaderLayer->setButtonsEnabled(false);
    disableGrid();
    // Ends input handling but leaves the panel on screen; the owner sees the finished step
    // together with decided.
    step = kStepFinished;
    Sound::SoundManager::playSE4UI_Decide();
    input->clearLastReleased();
}

}  // namespace BtlClient
