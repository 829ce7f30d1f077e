/*
 * Runs the count-down and turns button releases into two flags, decidePushed and retryPushed, that
 * the owner polls. update() does nothing until setActive(true), and a decision or the end of the
 * count-down makes the panel inactive again, while a retry leaves it active. The buttons start
 * disabled, so the owner also has to call setButtonPushEnabled(true), and it calls
 * clearButtonPushed() to take the next choice. The remaining methods show the opponents' leaders
 * and the badge, and fold the panel away piece by piece.
 */
#include "Battle/Scene/UIShuffle.h"

#include <strings.h>

#include <algorithm>

#include "Battle/Client/BattleFieldPlane.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ui/UIUtil.h"
#include "CastleTown/UnitQuery.h"
#include "GUI/BasisIcon.h"
#include "GUI/InputManager.h"
#include "GUI/Widgets/UnitIcon.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Widget.h"

namespace BtlClient {

namespace {

constexpr int kTitleIcon = 100;

// Reads a tuning number from the master data. The fallback covers both a missing master data
// object and a missing key, so callers always get a usable number of the two.
int masterValueOr(const char* key, int fallback) {
    const DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    if (master == nullptr || !master->mMasterValueArray.isExist(key)) return fallback;
    return master->mMasterValueArray.getRecordValue(key, true);
}

bool sameName(const char* a, const char* b) { return a != nullptr && strcasecmp(a, b) == 0; }

}  // namespace

UIShuffle* UIShuffle::create(int retries, const std::string& message) {
    auto* panel = new UIShuffle();
    if (!panel->init(retries, message)) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool UIShuffle::init(int retries, const std::string& message) {
    if (!GUIBase::init()) return false;
    // These fields must be set before initWidget(), which picks the visible buttons from
    // retriesLeft and creates the number label from countDown. A negative retry count is treated
    // as 0.
    retriesLeft = std::max(0, retries);
    leadMessage = message;
    countDown = GetCountDownStartValue();
    framesPerCount = GetWaitFrameOfCountDownOne();
    initWidget();
    scheduleUpdate();
    return true;
}

int UIShuffle::GetCountDownStartValue() { return masterValueOr("RD_COUNTDOWN_COUNT", kDefaultCountDown); }

int UIShuffle::GetWaitFrameOfCountDownOne() {
    return masterValueOr("RD_COUNTDOWN_FRAME_PER_ONECOUNT", kDefaultFramesPerCount);
}

void UIShuffle::setVisibleOf(const char* name, bool visible) {
    if (engine::ui::Widget* widget = findWidget(name)) widget->setVisible(visible);
}

void UIShuffle::initWidget() {
    setupTouchEvent();
    setVisibleOf("time_limit", retriesLeft > 0);
    setVisibleOf(kEnterButton, retriesLeft > 0);
    setVisibleOf("frame_lead", !leadMessage.empty());
    // At most one of the two retry buttons is shown: the plain one for a single retry, the one
    // with a remaining count for two or more. With 0 retries neither appears, nor do the enter
    // button and the time limit.
    setVisibleOf(kRetryButton, retriesLeft == 1);
    setVisibleOf(kRetrySeveralButton, retriesLeft > 1);
    for (const char* name : {"opponent_leader", "pivot_opponent", "badge_typo", "pivot_badge"}) setVisibleOf(name, false);
    setButtonPushEnabled(false);
    setTitleIconAndText("center_title", static_cast<CslTown::EBasisIcon>(kTitleIcon), "BTLUI_SHUFFLE_TITLE");
    setLabelWithParent("frame_lead", "text_lead", leadMessage.c_str(), false, false);
    setLabelWithParent(findWidget(kEnterButton), "text_enter", getConstText("BTLUI_SHUFFLE_BTN_ENTER"), true, false);
    setLabelWithParent(findWidget(kRetryButton), "text_retry", getConstText("BTLUI_SHUFFLE_BTN_RETRY"), true, false);
    setLabelWithParent(findWidget(kRetrySeveralButton), "text_retry_several", getConstText("BTLUI_SHUFFLE_BTN_RETRY"),
                       true, false);
    setMsgOfRetrySeveralButton(retriesLeft);
    countDownLabel = addLabelASValue(findWidget("time_limit"), "NC_time", countDown);
    // Drops a release made before the panel opened, which update() could otherwise take for a
    // choice.
    if (InputManager* input = Singleton<InputManager>::mpInstance) input->clearLastReleased();
    decidePushed = false;
    retryPushed = false;
}

void UIShuffle::setButtonEnabled(const char* name, bool enabled) {
    engine::ui::Widget* button = findWidget(name);
    if (button == nullptr) return;
    // A hidden button is never enabled.
    setButtonBrightAndPushEnabled(name, enabled && button->isVisible());
}

void UIShuffle::setButtonPushEnabled(bool enabled) {
    for (const char* name : {kEnterButton, kRetryButton, kRetrySeveralButton}) setButtonEnabled(name, enabled);
}

void UIShuffle::clearButtonPushed() {
    // Once the count has reached 0 the decision is final, so the flags can no longer be reset.
    if (countDown <= 0) return;
    decidePushed = false;
    retryPushed = false;
}

void UIShuffle::setMsgOfRetrySeveralButton(int n) {
    std::string text;
    CslTown::UIUtil::replaceString(getConstText("BTLUI_SHUFFLE_BTN_RETRY_REMAIN"), "%d", std::to_string(n), text);
    setLabelWithParent(findWidget(kRetrySeveralButton), "text_retry_lead", text.c_str(), false, false);
}

void UIShuffle::update(float dt) {
    GUIBase::update(dt);
    if (!active) return;
    // Without a number label the count stands still and the panel waits for a button.
    if (countDownLabel >= 0 && countDown > 0) {
        // Counts update() calls, not seconds. From 35, the 35th call sees the value 1 and takes
        // one off the count, so the defaults of 10 and 35 last 350 active calls. A value of 1 or
        // less ticks on each call.
        if (framesPerCount-- <= 1) {
            --countDown;
            framesPerCount = GetWaitFrameOfCountDownOne();
            setLabelASValue(countDownLabel, countDown, false);
            if (Sound::SoundManager* s = Singleton<Sound::SoundManager>::mpInstance) s->playSE("SE_COUNT", 1.f, 0.f);
        }
    }
    // Reached in the same call as the last tick. The return comes before the input is read, so a
    // button released in that very frame cannot change the outcome; a retry flag still set is
    // replaced by the decision.
    if (countDown == 0) {
        setButtonPushEnabled(false);
        active = false;
        decidePushed = true;
        retryPushed = false;
        return;
    }
    InputManager* input = Singleton<InputManager>::mpInstance;
    // Without an input manager the name is null and matches no button, so the branches below can
    // use input unchecked.
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (sameName(released, kEnterButton)) {
        setButtonPushEnabled(false);
        input->clearLastReleased();
        Sound::SoundManager::playSE4UI_Ok();
        active = false;
        decidePushed = true;
        retryPushed = false;
    } else if (sameName(released, kRetryButton) || sameName(released, kRetrySeveralButton)) {
        setButtonPushEnabled(false);
        input->clearLastReleased();
        Sound::SoundManager::playSE4UI_Ok();
        retriesLeft = std::max(0, retriesLeft - 1);
        setMsgOfRetrySeveralButton(retriesLeft);
        // active stays true here, so the count-down goes on during the redraw unless the owner
        // calls setActive(false). The buttons stay disabled until they are enabled again from
        // outside.
        retryPushed = true;
        decidePushed = false;
    }
}

bool UIShuffle::isDispEnemyLeaderUnitAtMulligan() {
    const Battle::BattleMode mode = gBattleClientInfo.battleMode;
    return !Battle::IsModeSubdue(mode) && !Battle::IsModeSubdueSpecial(mode) && !Battle::IsModeStruggle(mode) &&
           !Battle::IsModeStadium(mode) && !Battle::IsModeStVersus(mode);
}

void UIShuffle::getEnemyLeaderUnitIDs(std::vector<int>& out) {
    out.clear();
    std::vector<DataBase::UserInfo*> users;
    CLDB::GetUserInfoPtrArray(users);
    const int enemy = CLDB::GetEnemyTeamIndexForCuurentUser();
    const bool trophy = Battle::IsModeTrophyBattle(gBattleClientInfo.battleMode);
    for (const DataBase::UserInfo* user : users) {
        if (user == nullptr || user->teamIndex != enemy || user->leaderUnitID <= 0) continue;
        out.push_back(trophy ? kTrophyLeaderUnitID : user->leaderUnitID);
    }
    // Three is the most that the start table in dispOnEnemyLeaderUnit() has columns for; a longer
    // list is emptied, not cut.
    if (out.size() > 3) out.clear();
}

void UIShuffle::dispOnEnemyLeaderUnit() {
    if (!isDispEnemyLeaderUnitAtMulligan()) return;
    std::vector<int> leaders;
    getEnemyLeaderUnitIDs(leaders);
    if (leaders.empty()) return;
    setVisibleOf("opponent_leader", true);
    setVisibleOf("pivot_opponent", true);
    opponentPivot = findWidget("pivot_opponent");
    if (opponentPivot == nullptr) return;
    const bool low = BattleFieldLayerComponent::IsLowDefinition();
    // Offset of the first icon in icon widths, by definition (normal, low) and by number of
    // leaders (1 to 3). Each is minus half the total span, which centres the row on the pivot.
    static constexpr float kStart[2][3] = {{0.f, -0.45f, -0.9f}, {0.f, -0.6f, -1.2f}};
    float width = 0.f;
    for (size_t i = 0; i < leaders.size(); ++i) {
        const int id = leaders[i];
        const char* name = id == kTrophyLeaderUnitID ? getConstText("TRP_UN_NAME") : CslTown::GetUnitName(id, true);
        GUIUnitIcon* icon = GUIUnitIcon::createForBattle(id, name, 0, 0, true, 0);
        if (icon == nullptr) continue;
        icon->setTouchEnabled(false);
        // 0.8 is the scale the icons end at, so the spacing follows their final size. The first
        // icon created sets it for the whole row.
        if (width == 0.f) width = icon->getContentSize().width * 0.8f;
        // With a content width of 100, width is 80: three leaders at normal definition stand at
        // -72, 0 and 72, two at low definition at -48 and 48.
        const float x = width * kStart[low ? 1 : 0][leaders.size() - 1] + width * (low ? 1.2f : 0.9f) * static_cast<float>(i);
        const engine::Point place(x, 5.f);
        icon->setPosition(place);
        icon->setScale(0.f);
        // The icons pop up one after another, 0.1 seconds apart, each rising 16 units while it
        // grows and then settling back.
        icon->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.1f * static_cast<float>(i + 1)),
            engine::Spawn::create(engine::MoveTo::create(0.2f, engine::Point(x, 5.f + 16.f)),
                                  engine::ScaleTo::create(0.2f, 0.8f), nullptr),
            engine::MoveTo::create(0.2f, place), nullptr));
        opponentPivot->addChild(icon);
    }
}

void UIShuffle::dispOffEnemyLeaderUnit() {
    if (!isDispEnemyLeaderUnitAtMulligan()) return;
    setVisibleOf("opponent_leader", false);
    setVisibleOf("pivot_opponent", false);
    if (engine::ui::Widget* pivot = findWidget("pivot_opponent")) {
        for (engine::Node* child : pivot->getChildren()) child->setVisible(false);
    }
}

void UIShuffle::dispBadgeLabel() { setVisibleOf("badge_typo", true); }

engine::ui::Widget* UIShuffle::getWidgetBadgePivot() {
    engine::ui::Widget* holder = findWidget("null");
    engine::ui::Widget* pivot = holder ? getChildByNameRec(holder, "pivot_badge") : nullptr;
    // initWidget() hid this pivot, so asking for it also shows it. The result is null when the
    // holder or the pivot is not in the layout.
    if (pivot != nullptr) pivot->setVisible(true);
    return pivot;
}

void UIShuffle::dispOffBadge() {
    setVisibleOf("badge_typo", false);
    setVisibleOf("pivot_badge", false);
}

// Folds a widget by scaling only; its visible flag and its push state stay as they were.
void UIShuffle::runScaleOf(const char* name, float seconds, float x, float y) {
    if (engine::ui::Widget* widget = findWidget(name)) widget->runAction(engine::ScaleTo::create(seconds, x, y));
}

void UIShuffle::dispOffButtons() {
    runScaleOf("time_limit", 0.1f, 0.f, 0.f);
    runScaleOf("frame_lead", 0.1f, 1.f, 0.f);
    for (const char* name : {kEnterButton, kRetryButton, kRetrySeveralButton}) runScaleOf(name, 0.1f, 0.f, 0.f);
}

void UIShuffle::dispOffAll() {
    // The title, the lines and the buttons shrink over a short time, whereas the leaders and the
    // badge are hidden at once.
    runScaleOf("window_title", 0.15f, 1.f, 0.f);
    runScaleOf("line_top", 0.1f, 1.f, 0.f);
    runScaleOf("line_bottom", 0.1f, 1.f, 0.f);
    dispOffButtons();
    dispOffEnemyLeaderUnit();
    dispOffBadge();
}

}  // namespace BtlClient
