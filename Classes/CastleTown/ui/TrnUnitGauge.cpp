/*
 * Shows a unit's level and experience as a bar with two labels and lets the experience run towards
 * a new value. setLevelExpValue only sets the target in mExpValue; update, scheduled by init,
 * advances it and hands the whole number to _setLevelExpValue, which draws. The level is always
 * looked up from the experience in the master data, so it rises by itself as a running value
 * passes a threshold. Without a unit or master data nothing is redrawn.
 */
#include "CastleTown/ui/TrnUnitGauge.h"

#include <string>

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/UIUtil.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"

namespace CslTown {

namespace {

const engine::Color3B kCapColour(255, 0, 0);
const engine::Color3B kWhite(255, 255, 255);

// A level record that is there (the table answers an empty one when not).
const DataBase::MasterUnitLevel* levelRecord(const DataBase::MasterUnitLevelArray& levels, int unitID, int level) {
    const DataBase::MasterUnitLevel* record = levels.getMasterUnitLevelWithUnitID(unitID, level);
    return record && record->ultLevel > 0 ? record : nullptr;
}

// The highest level the player's first training ground trains to; no cap
// without a ground or its record.
int trainingCap(const DataBase::MasterData& master) {
    // Only the first ground counts. A missing player, ground or record each ends in INT32_MAX,
    // which no ordinary level reaches, so the labels stay white.
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const TrainingInfo* ground = player && !player->mTrainings.empty() ? player->mTrainings[0] : nullptr;
    const auto* record = ground ? master.mMasterTrainingArray.getRecord(ground->mLv, false) : nullptr;
    return record ? record->maxLv : INT32_MAX;
}

}  // namespace

TrnUnitGauge::TrnUnitGauge(MainController& controller)
    : GUIBase("ExpBar", kLayoutFile, engine::Point(0.f, 0.f), 0, kTouchPriorityFieldBar, GUI_OPEN_EFFECT_NONE),
      mController(controller) {}

TrnUnitGauge* TrnUnitGauge::create(MainController& controller) {
    auto* gauge = new TrnUnitGauge(controller);
    if (!gauge->init()) {
        gauge->release();
        return nullptr;
    }
    gauge->autorelease();
    return gauge;
}

bool TrnUnitGauge::init() {
    if (!GUIBase::init()) return false;
    setPosition(engine::Point(0.f, 0.f));
    // Anchored at the middle of the bottom edge.
    setAnchorPoint(engine::Point(0.5f, 0.f));
    engine::ui::Widget* root = getRootWidget();
    mpExpFrame = getChildByNameRec(root, "exp_frame");
    mpBar = dynamic_cast<engine::ui::LoadingBar*>(getChildByNameRec(mpExpFrame, "gauge_exp"));
    if (mpBar) mpBar->setPercent(0);
    mLvLabelIndex = addLabelASWithWidget(root, "NC_lvnumber", "", 1, 0, kWhite);
    mExpLabelIndex = addLabelASWithWidget(root, "NC_exp", "", 1, 0, kWhite);
    setLvStr("", false);
    setLvExpValueStr("", false);
    const float scale = getWidgetScaleOnScreen();
    // Cancels the screen's widget scale: at 0.5, a root scale of 1 becomes 2.
    if (root && scale > 0.f) root->setScale(root->getScale() / scale);
    setVisible(true);
    // Without this no new value would reach the widgets, because setLevelExpValue draws nothing
    // itself.
    scheduleUpdate();
    return true;
}

// The colour is written on every call, so red left by a capped unit gives way to white for the
// next one.
void TrnUnitGauge::setLvStr(const char* text, bool atCap) {
    if (mLvLabelIndex < 0) return;
    setLabelColor(mLvLabelIndex, atCap ? kCapColour : kWhite);
    setLabelString(mLvLabelIndex, text ? text : "");
}

void TrnUnitGauge::setLvExpValueStr(const char* text, bool atCap) {
    if (mExpLabelIndex < 0) return;
    setLabelColor(mExpLabelIndex, atCap ? kCapColour : kWhite);
    setLabelString(mExpLabelIndex, text ? text : "");
}

// The zero-length lerp aims the tween at the value just set, in place of an earlier animated
// target.
void TrnUnitGauge::jumpTo(int exp) {
    mExpValue.setValue(exp);
    mExpValue.lerp(static_cast<float>(exp), 0.f, TweakValue::TWEAK_NONE);
}

// A change of unit jumps even with animate set, so the bar never slides from one unit's experience
// to another's. The level argument is ignored.
void TrnUnitGauge::setLevelExpValue(int unitID, int, int exp, bool animate) {
    if (unitID != mUnitID) {
        mUnitID = unitID;
        jumpTo(exp);
    } else if (animate) {
        mExpValue.lerp(static_cast<float>(exp), kEaseSec, TweakValue::TWEAK_LINEAR);
    } else {
        jumpTo(exp);
    }
}

// Places the gauge 32 units below the given point: y 200 becomes 168.
void TrnUnitGauge::setPos(const engine::Point& point) { setPosition(point + engine::Point(0.f, -32.f)); }

void TrnUnitGauge::update(float dt) {
    GUIBase::update(dt);
    // The unit is tested first, so the tween stands still while there is none.
    if (mUnitID <= 0 || !mExpValue.update(dt)) return;
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    if (!master) return;
    // Fractions of a running value are cut: 149.9 is drawn as 149.
    const int exp = static_cast<int>(mExpValue.getValue());
    const DataBase::MasterUnitLevel* record = master->mMasterUnitLevelArray.getMatchedUnitLevelRecord(mUnitID, exp);
    if (record && record->ultLevel > 0) _setLevelExpValue(mUnitID, record->ultLevel, exp);
}

// An early return leaves the last drawn figures in place.
void TrnUnitGauge::_setLevelExpValue(int unitID, int, int exp) {
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    if (!master) return;
    const DataBase::MasterUnitLevelArray& levels = master->mMasterUnitLevelArray;
    const DataBase::MasterUnitLevel* matched = levels.getMatchedUnitLevelRecord(unitID, exp);
    if (!matched || matched->ultLevel <= 0) return;
    const int level = matched->ultLevel;
    const DataBase::MasterUnitLevel* current = levelRecord(levels, unitID, level);
    const DataBase::MasterUnitLevel* previous = levelRecord(levels, unitID, level - 1);
    if (!current) return;
    const std::string levelText = UIUtil::formatText("Lv.%d", {level});
    // Negative experience writes just the level, in white; the bar and the experience text keep
    // what they had.
    if (exp < 0) {
        setLvStr(levelText.c_str(), false);
        return;
    }
    // Both figures count within the level: with 100 for the level before and 250 for this one, 160
    // experience reads "60/150" and fills 40 percent. Without a previous record the count starts
    // at 0.
    const long long from = previous ? previous->ultExp : 0;
    const long long to = current->ultExp;
    std::string expText = "-/-";
    float percent = 100.f;
    if (to > 0) {
        expText = UIUtil::formatText("%d/%d", {exp - from, to - from});
        // A level without a span is full, never a division by zero.
        percent = to > from ? static_cast<float>(exp - from) * 100.f / static_cast<float>(to - from) : 100.f;
    }
    // The percent is cut, not rounded, so 99.9 shows as 99 and the bar is not full early.
    if (mpBar) mpBar->setPercent(static_cast<int>(percent < 0.f ? 0.f : percent > 100.f ? 100.f : percent));
    // Reaching the cap is enough: at a cap of 5, level 5 is red and level 4 white.
    const bool atCap = level >= trainingCap(*master);
    setLvStr(levelText.c_str(), atCap);
    setLvExpValueStr(expText.c_str(), atCap);
}

}  // namespace CslTown
