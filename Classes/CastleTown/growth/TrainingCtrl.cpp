/*
 * Turns the time a unit has spent on a training ground into experience and hands it over on a tap.
 * calcExp works the amount out from the record's start time; update calls it each frame to drive
 * the gauge and the bubble, touched calls it once more with the level limits applied. touched then
 * adds the result to the unit, queues it for the server, moves the start time and calls refresh,
 * which begins the next cycle. addExpToTrainingUnit also asks for friends' assists and notes the
 * levels reached, and actCmdReceiveCB needs those when the answer comes.
 */
#include "CastleTown/growth/TrainingCtrl.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>

#include "Animation/AnmNode.h"
#include "Animation/CreateInfo.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/KeyStr.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/growth/BoostCtrl.h"
#include "CastleTown/ui/TrnUnitGauge.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/ErrorDialog.h"
#include "GUI/Text/LabelTTFDecorationCache.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "Tutorial/TutorialManager.h"
#include "Util/JsonValue.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"

namespace CslTown {

namespace {

const engine::Color3B kExpColour(102, 204, 0);
const engine::Color3B kWarnColour(255, 24, 24);
constexpr int kThanksZ = 5200;
// Seconds between two thanks labels, so that they rise one after another instead of on top of each
// other.
constexpr float kThanksGap = 0.45f;

const DataBase::MasterData* master() { return DataBase::MasterData::existingMasterData(); }

TutorialManager* runningTutorial() {
    return TutorialManager::isTutorialManagerEnabled() ? Singleton<TutorialManager>::mpInstance : nullptr;
}

// The device clock's time as the server's text ("%04d-%02d-%02d %02d:%02d:%02d").
std::string deviceTimestamp() {
    const std::time_t seconds = static_cast<std::time_t>(Util::DateTime::millisecNow() / 1000);
    // localtime_r fills a caller's buffer instead of a shared static one. The text is in the
    // device's own time zone, not UTC.
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

}  // namespace

void ActCmdGetTrnExp::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("position")] = mPosition;
    out[Json::StaticString("timestamp")] = mTimestamp;
    out[Json::StaticString("exp")] = mExp;
}

void ActCmdAssistReceive::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("unitID")] = mUnitID;
}

// Gives back the four objects held through safeAssign.
TrainingCtrl::~TrainingCtrl() {
    engine::safeRelease(mpTrnUnitGauge);
    engine::safeRelease(mpBoostCtrl);
    engine::safeRelease(mpCondWidget);
    engine::safeRelease(mpCondEffect);
}

bool TrainingCtrl::init() {
    if (!RecordGrowCtrl::init()) return false;
    scheduleUpdate();
    // Sets the timing before the first frame, since calcExp limits the elapsed time by the cycle
    // that refresh stores.
    refresh(now().getPastMsec());
    return true;
}

void TrainingCtrl::setTrnUnitGauge(TrnUnitGauge* gauge) { engine::safeAssign(mpTrnUnitGauge, gauge); }
void TrainingCtrl::setBoostCtrl(BoostCtrl* boost) { engine::safeAssign(mpBoostCtrl, boost); }
void TrainingCtrl::setCondWidget(GUIAEAnm* widget) { engine::safeAssign(mpCondWidget, widget); }

// Null without a player, without a unit on the ground (ID 0 or below) or when the deck does not
// have it. The deck owns the result.
const UnitInfo* TrainingCtrl::unit() const {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player && getUnitID() > 0 ? player->mDeck.mUnits.getByUnitID(getUnitID()) : nullptr;
}

// Looks up the level table for this ground's unit, so it must not be used for the levels of
// another unit.
const DataBase::MasterUnitLevel* TrainingCtrl::levelOf(int level) const {
    const DataBase::MasterData* m = master();
    return m ? m->mMasterUnitLevelArray.getMasterUnitLevelWithUnitID(getUnitID(), level) : nullptr;
}

ChrNode* TrainingCtrl::getChrNode() const {
    return getAnmNodeTag() != 0 ? getController().getNodeByTag<ChrNode>(getAnmNodeTag()) : nullptr;
}

int TrainingCtrl::getLevelByExp(const UnitInfo* unit, int exp) {
    const DataBase::MasterData* m = master();
    if (!unit) return 0;
    // Without a matching row the unit's present level is the answer, so the checks in calcExp then
    // see no level gained.
    const DataBase::MasterUnitLevel* found =
        m ? m->mMasterUnitLevelArray.getMatchedUnitLevelRecord(unit->getID(), exp) : nullptr;
    return found ? found->ultLevel : unit->mLv;
}

BoostInfo* TrainingCtrl::getBoostInfo() const {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player ? player->getBoostInfoForTraining(getInfoID()) : nullptr;
}
int TrainingCtrl::getBoostSec() const { return getBoostInfo() ? getBoostInfo()->mBoostSec : 0; }
void TrainingCtrl::setBoostSec(int sec) {
    if (BoostInfo* boost = getBoostInfo()) boost->mBoostSec = sec;
}
Util::DateTime TrainingCtrl::getBoostStartTime() const {
    return getBoostInfo() ? getBoostInfo()->mBoostStartTime : Util::DateTime();
}
Util::DateTime TrainingCtrl::getBoostEndTime() const {
    return getBoostInfo() ? getBoostInfo()->mBoostEndTime : Util::DateTime();
}
// A percentage: calcExp multiplies it by 0.01, so 150 means one and a half times the experience. 0
// without a boost.
int TrainingCtrl::getBoostEffScale() const { return getBoostInfo() ? getBoostInfo()->mEffScale : 0; }

// The highest experience total this ground lets the unit reach. "ultExp" is the total at which a
// level is left, so one point less keeps the unit on the ground's top level: 1500 there gives
// 1499. When that row is missing or has no "ultExp", the limit is the one of the unit's current
// level.
int TrainingCtrl::groundLimit(const UnitInfo& u) const {
    const DataBase::MasterData* m = master();
    const DataBase::MasterTraining* ground = m ? m->mMasterTrainingArray.getRecord(getRecord()->mLv, false) : nullptr;
    const DataBase::MasterUnitLevel* top = ground ? levelOf(ground->maxLv) : nullptr;
    if (top && top->ultExp > 0) return top->ultExp - 1;
    const DataBase::MasterUnitLevel* current = levelOf(u.mLv);
    return current ? current->ultExp : 0;
}

void TrainingCtrl::refresh(int64_t nowMsec) {
    setTiming(nowMsec, getDurationMsec(), getCycleMsec());
    // Stands for nothing shown yet, so the next updateLevelExp writes the gauge anew.
    mShownExp = -1;
    const UnitInfo* u = unit();
    if (getUnitID() <= 0) return;
    const DataBase::MasterUnitLevel* level = levelOf(u ? u->mLv : 1);
    // The cycle as the table gives it: the gauge times the experience a minute.
    const int64_t cycle =
        level ? static_cast<int64_t>(level->ultExpGauge) * level->ultExpAdd * 60000 : 0;
    // What is left of the cycle: the start plus its length, less the present time. It goes below 0
    // once the cycle has run out.
    setTiming(nowMsec, getRecord()->mStartTime.getPastMsec() + cycle - nowMsec, cycle);
    setProgress(0.f);
    // Cleared so that update sees the change from false to true again and brings the bubble back.
    mbTouchable = false;
    // The share of the gauge that one point of experience fills: 0.005 for a gauge of 200.
    mMinRate = level && level->ultExpGauge > 0 ? 1.f / static_cast<float>(level->ultExpGauge) : 0.f;
    if (mpBoostCtrl) {
        if (!mpBoostCtrl->getBoostInfo()) mpBoostCtrl->setBoostInfo(getBoostInfo());
        mpBoostCtrl->refresh(nowMsec);
    }
}

// Changes nothing in the controller; the parts of the result go to `out`. With `limit` off the
// answer is what the gauge shows, with it on what the unit can really take.
int TrainingCtrl::calcExp(const Util::DateTime& from, const Util::DateTime& to, IntermediateParam* out,
                          bool limit) const {
    IntermediateParam p;
    const UnitInfo* u = unit();
    const DataBase::MasterUnitLevel* level = u ? levelOf(u->mLv) : nullptr;
    // A gauge of no size collects nothing (and divides nothing).
    if (u && level && level->ultExpGauge > 0) {
        const int64_t cycleSec = getCycleMsec() / 1000;
        // Held between 0 and one cycle: a start time ahead of `to` gives 0 instead of a negative
        // amount, and waiting beyond a full cycle earns nothing more.
        const int64_t elapsed = std::max<int64_t>(0, std::min<int64_t>(to.mPassedSec - from.mPassedSec, cycleSec));
        p.boostedSec = boostedSecOf(getBoostSec(), getBoostEndTime(), to, elapsed, &p.boostRemain);
        const int64_t normal = elapsed - p.boostedSec;
        // With 3 experience a minute, 10 normal minutes and 5 boosted ones at a scale of 150 give
        // 30 + 5 x 4.5 = 52.5. The fraction is dropped when the result becomes an int.
        float exp = static_cast<float>(level->ultExpAdd * wholeMinutesOf(normal)) +
                    static_cast<float>(wholeMinutesOf(p.boostedSec)) *
                        static_cast<float>(level->ultExpAdd * (getBoostEffScale() * 0.01));
        // A unit at its highest level gains nothing.
        const float cap = level->ultExp > 0 ? static_cast<float>(level->ultExpGauge) : 0.f;
        exp = std::min(exp, cap);
        if (limit) {
            // One collection may raise the unit by one level at most. Say it has 900 on level 5
            // and collects 700: 1600 would be level 7 if level 6 ends at 1500. The threshold is
            // then 1499, 101 points are cut and 599 remain, which leaves the unit at the very end
            // of level 6.
            const int reached = u->mExp + static_cast<int>(exp);
            if (getLevelByExp(u, reached) >= u->mLv + 2) {
                const DataBase::MasterUnitLevel* next = levelOf(u->mLv + 1);
                const int threshold = next && next->ultExp > 0 ? next->ultExp - 1 : level->ultExp;
                const int cut = reached - threshold;
                if (cut > 0) {
                    exp -= static_cast<float>(cut);
                    p.cutExp = cut;
                }
            }
            const DataBase::MasterData* m = master();
            const DataBase::MasterTraining* ground =
                m ? m->mMasterTrainingArray.getRecord(getRecord()->mLv, false) : nullptr;
            // The second limit works on what the first one left, and both cuts add up in cutExp.
            // Reaching the ground's top level is allowed; only points beyond groundLimit are taken
            // off.
            if (ground && getLevelByExp(u, u->mExp + static_cast<int>(exp)) >= ground->maxLv) {
                const int excess = u->mExp + static_cast<int>(exp) - groundLimit(*u);
                if (excess > 0) {
                    exp -= static_cast<float>(excess);
                    p.cutExp += excess;
                }
            }
        }
        // The cuts can push the amount below 0 when the unit already stands past the limit: a
        // total of 1600, a limit of 1499 and 20 collected give -101, which counts as 0.
        p.exp = std::max(0, static_cast<int>(exp));
        p.elapsedSec = static_cast<int>(elapsed);
        p.normalSec = static_cast<int>(normal);
    }
    if (out) *out = p;
    return p.exp;
}

void TrainingCtrl::updateLevelExp() {
    ChrNode* chr = getChrNode();
    const UnitInfo* u = unit();
    if (!mpTrnUnitGauge) return;
    // The gauge follows the unit's model each frame, before the check for unit data, so it keeps
    // its place even when there is none.
    if (chr) mpTrnUnitGauge->setPos(chr->getPosition());
    if (!u) return;
    if (mpTrnUnitGauge->getBldgLevel() != getRecord()->mLv) {
        mpTrnUnitGauge->setBldgLevel(getRecord()->mLv);
        mpTrnUnitGauge->setLevelExpValue(u->getID(), u->mLv, mShownExp, false);
    }
    if (u->mExp != mShownExp) {
        mShownExp = u->mExp;
        mpTrnUnitGauge->setLevelExpValue(u->getID(), u->mLv, mShownExp, true);
    }
}

void TrainingCtrl::update(float) {
    if (getUnitID() <= 0) return;
    updateLevelExp();
    const bool was = mbTouchable;
    // Worked out afresh from the start time each frame, so nothing accumulates between frames. The
    // limits are off: a unit that can take no more still becomes touchable, and the tap then tells
    // the player why.
    const int exp = calcExp(getRecord()->mStartTime, now(), nullptr, false);
    mbTouchable = exp > 0;
    ChrNode* chr = getChrNode();
    // Only on the change to touchable, so the bubble is not switched on again each frame.
    if (mbTouchable && !was && chr) chr->setVisibleBubble(true);
    const UnitInfo* u = unit();
    const DataBase::MasterUnitLevel* level = u ? levelOf(u->mLv) : nullptr;
    if (level && level->ultExpGauge > 0) setProgress(static_cast<float>(exp) / static_cast<float>(level->ultExpGauge));
    if (mpCondEffect && chr) {
        engine::Point bubble;
        chr->getBubbleOfs(bubble);
        // The effect lies on the field layer, not under the unit, so it is moved along by hand. It
        // sits higher while the bubble is showing.
        mpCondEffect->setPosition(chr->getPosition() + bubble +
                                  engine::Point(0.f, mbTouchable ? 100.f : 32.f));
        AEAnm::AnmNode* anm = mpCondEffect->getAnmNode();
        // Only hidden when its animation is over; it stays held until kickCondhitionChange
        // replaces it or the controller goes.
        if (anm && anm->isAnmEndStop()) mpCondEffect->setVisible(false);
    }
    if (mpCondWidget) {
        const PlayerInfo* player = GetCurrentPlayerInfo();
        const bool show = player && player->haveConditionItem();
        // Compared with the widget's real state as well as the remembered one, so a change made
        // elsewhere is set right on the next frame.
        if (show != mbCondShown || show != mpCondWidget->isVisible()) {
            mbCondShown = show;
            mpCondWidget->setVisible(show);
        }
    }
}

// True only when experience was collected and queued for the server. A tap that collects nothing
// can still bring up a warning.
bool TrainingCtrl::touched() {
    bool result = false;
    MainController& town = getController();
    if (mbTouchable) {
        TutorialManager* tutorial = runningTutorial();
        if (tutorial && !tutorial->isAbleToGetExp()) return false;
        // One moment serves the calculation, the new start time and the refresh. Asking the clock
        // again for each would lose the time in between.
        const Util::DateTime collected = now();
        IntermediateParam p;
        mbCollecting = true;
        calcExp(getRecord()->mStartTime, collected, &p, true);
        mbCollecting = false;
        bool unitLevelUp = false, castleLevelUp = false;
        // Must come before the command is built, which reports the unit's total after the gain. It
        // is called for 0 points too: nothing is added then, but the levels are noted and the
        // assist request may still go out.
        addExpToTrainingUnit(p.exp, &unitLevelUp, &castleLevelUp);
        if (p.exp >= 1) {
            // Writes back what the boost has left, so that the seconds used up here do not count
            // again in the next collection.
            setBoostSec(p.boostRemain > 0 ? static_cast<int>(p.boostRemain) : 0);
            // The start time moves only when something was collected. It has to change before
            // refresh, which derives the remaining time from it.
            getRecord()->setStartDateTime(collected);
            const UnitInfo* u = unit();
            ActCmdGetTrnExp cmd(getInfoID(), deviceTimestamp(), u ? u->mExp : 0);
            cmd.setCallback(this, actcmd_selector(TrainingCtrl::actCmdCallback));
            town.addActCmd(cmd);
            // A level-up goes out at once: the server's level is what the next screens show.
            if (unitLevelUp) town.sendActCmdForce();
            refresh(collected.getPastMsec());
            town.setTrnPush(getInfoID());
            result = true;
        }
        // Runs even when the limits left nothing to collect, so the tutorial hears of the tap
        // either way.
        if (tutorial) tutorial->getExpCallback();
    }
    if (const UnitInfo* u = unit()) {
        const DataBase::MasterUnitLevel* level = levelOf(u->mLv);
        const DataBase::MasterData* m = master();
        const DataBase::MasterTraining* ground = m ? m->mMasterTrainingArray.getRecord(getRecord()->mLv, false) : nullptr;
        const DataBase::MasterUnitLevel* top = ground ? levelOf(ground->maxLv) : nullptr;
        // A level without "ultExp" is the unit's highest and goes first, as its warning is the
        // stronger one; the other means that this ground's limit is reached. Checked after the
        // gain, so the tap that reaches a limit already warns.
        if (level && level->ultExp <= 0) displayErr(2);
        else if (top && top->ultExp > 0 && u->mExp >= top->ultExp - 1) displayErr(1);
    }
    return result;
}

void TrainingCtrl::addExpToTrainingUnit(int exp, bool* unitLevelUp, bool* castleLevelUp) {
    PlayerInfo* player = GetCurrentPlayerInfo();
    const UnitInfo* u = unit();
    // Leaves both flags unwritten, so the caller has to set them to false beforehand.
    if (!player || !u) return;
    bool unitUp = false, castleUp = false;
    MainController& town = getController();
    ChrNode* chr = getChrNode();
    // Without a model on the field the effects appear at the controller's own position.
    const engine::Point at = chr ? chr->getPosition() : getPosition();
    if (exp > 0) {
        player->addUnitExpAndLevelUp(getUnitID(), exp, &unitUp, &castleUp, Util::Point(at));
        town.setNumberEff(engine::Point(at.x, getPositionY()), exp, kExpColour, false, 0, 0.f, 120.f, 1.15f);
        Sound::SoundManager::safePlay2dSE(unitUp ? "SE_SMOKE_EXP2" : "SE_SMOKE_EXP");
        const DataBase::MasterData* tables = master();
        const DataBase::MasterUnitParameter* kind =
            tables ? tables->mMasterUnitParameterArray.getMasterUnitParameterWithID(getUnitID(), false) : nullptr;
        const int voice = kind ? kind->getVoiceID(0, 0) : -1;
        if (voice >= 0) {
            // Runs 0.7 seconds later, so it holds copies of the position and the voice number and
            // looks the sound manager up again, as that may be gone by then.
            runAction(engine::Sequence::create(engine::DelayTime::create(0.7f), engine::CallFunc::create([at, voice] {
                if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance)
                    sound->playVoiceWithPosition(voice, at, 1.f);
            })));
        }
        if (chr) {
            if (unitUp) {
                Sound::SoundManager::safePlay2dSE("SE_HAPPY");
                chr->setLvUpEff();
            }
            chr->setVisibleBubble(false);
            engine::Point bubble;
            chr->getBubbleOfs(bubble);
            if (AEAnm::AnmNode* sparkle = MainController::createAnmNodeOneShot("MENU_eff", "MENU_eff_getE01")) {
                // The bubble's offset alone is enough here, because the sparkle is a child of the
                // unit and moves with it.
                sparkle->setPosition(bubble);
                chr->addChild(sparkle, 15000);
            }
        }
    }
    // The help is asked for below the ground's limit: "ultExp" of its top
    // level less 1, or of the level under it when the top has none.
    const DataBase::MasterData* m = master();
    const DataBase::MasterTraining* ground = m ? m->mMasterTrainingArray.getRecord(getRecord()->mLv, false) : nullptr;
    const DataBase::MasterUnitLevel* top = ground ? levelOf(ground->maxLv) : nullptr;
    const DataBase::MasterUnitLevel* below = ground ? levelOf(ground->maxLv - 1) : nullptr;
    // A table that ends below the ground's top level leaves the unit's own top as the only limit.
    const int limit = !top || top->ultLevel != ground->maxLv ? std::numeric_limits<int>::max()
                      : top->ultExp > 0                     ? top->ultExp - 1
                      : below                               ? below->ultExp
                                                            : 0;
    // Taken after the gain, so that actCmdReceiveCB can tell a level-up brought by the assists
    // from the one made here.
    mLastUnitLv = u->mLv;
    mLastCastleLv = player->getCastleLevel();
    // With a limit of 1499 a total of 1498 still asks for help and 1499 does not, as there would
    // be no room for the experience.
    if (u->mExp < limit) sendAssistReceive(getUnitID());
    if (unitLevelUp) *unitLevelUp = unitUp;
    if (castleLevelUp) *castleLevelUp = castleUp;
}

void TrainingCtrl::sendAssistReceive(int unitID) {
    ActCmdAssistReceive cmd(unitID);
    cmd.setCallback(this, actcmd_selector(TrainingCtrl::actCmdReceiveCB));
    getController().addActCmd(cmd);
}

// `out` is emptied first and stays empty when the answer holds no list. An entry with a missing or
// mistyped field is kept with that field at its default.
void TrainingCtrl::readAssistThanks(const Json::Value& answer, std::vector<AssistThanks>& out) {
    out.clear();
    const Json::Value& list = Util::JsonValue::member(answer, "traAssist");
    if (!list.isArray()) return;
    for (const Json::Value& entry : list) {
        if (out.size() >= kMaxThanks) break;
        AssistThanks thanks;
        if (Util::JsonValue::isString(entry, "userName")) thanks.userName = entry["userName"].asString();
        if (Util::JsonValue::isInt(entry, "resultExp")) thanks.resultExp = entry["resultExp"].asInt();
        out.push_back(thanks);
    }
}

void TrainingCtrl::actCmdReceiveCB(const Json::Value& answer) {
    // Reset ahead of the checks, so the gauge is rewritten even when the answer brings no thanks.
    mShownExp = -1;
    if (!Util::JsonValue::isArray(answer, "traAssist")) return;
    ChrNode* chr = getChrNode();
    if (!chr) return;
    std::vector<AssistThanks> thanks;
    readAssistThanks(answer, thanks);
    MainController& town = getController();
    engine::Point hpbar;
    chr->getNodePoint(hpbar, "hpbar", false);
    const engine::Point at = hpbar + chr->getPosition();
    for (size_t i = 0; i < thanks.size(); ++i) {
        std::string text = UIUtil::textOf("FRI_ASSIST_THANKS") + thanks[i].userName;
        if (thanks[i].resultExp > 0) text += " +" + std::to_string(thanks[i].resultExp);
        auto* label = UIUtil::createLabelDecorationCache(text.c_str(), 50.f);
        // The index still counts for a label that could not be made, so the later ones keep their
        // delays.
        if (!label) continue;
        label->setFontFillColor(thanksColour(i), false);
        label->setPosition(at);
        town.addNodeToFieldLayer(label, kThanksZ);
        // Hidden until its turn, as the labels all start from the same point. The third waits 0.9
        // seconds, rises by 100 over 1.25 seconds and then removes itself.
        label->setVisible(false);
        label->runAction(engine::Sequence::create(
            engine::DelayTime::create(kThanksGap * static_cast<float>(i)), engine::Show::create(),
            engine::EaseOut::create(engine::MoveBy::create(1.25f, engine::Point(0.f, 100.f)), 2.f),
            engine::RemoveSelf::create()));
    }
    PlayerInfo* player = GetCurrentPlayerInfo();
    const UnitInfo* u = unit();
    // Both noted levels must be set and the unit must have risen since: noted on 5 and now on 6,
    // for example. Setting them to -1 afterwards keeps a second answer from granting the castle
    // experience again before the next tap.
    if (player && u && mLastUnitLv > 0 && mLastCastleLv > 0 && u->mLv > mLastUnitLv) {
        player->addCastleExpAndLevelUpForAssist(mLastCastleLv, player->getCastleLevel(), Util::Point(chr->getPosition()));
        mLastUnitLv = mLastCastleLv = -1;
    }
}

void TrainingCtrl::actCmdCallback(const Json::Value&) {
    if (ActCmdMgr::msLastErr != 0) ErrorDialog::createForCurScene("DLT_ERR_CONNECT", ActCmdMgr::msLastErr, nullptr, nullptr);
}

// The arguments come in the order main, head, sub, body, which is not the order of the calls
// below; being plain ints, swapped ones would go unnoticed.
void TrainingCtrl::kickCondhitionChange(int main, int head, int sub, int body) {
    AEAnm::CreateInfo info;
    info.setModelName("FOOD_cond");
    info.addEquipItem("Main", main);
    info.addEquipItem("Sub", sub);
    info.addEquipItem("Head", head);
    info.addEquipItem("Body", body);
    GUIAEAnm* effect = GUIAEAnm::create(info, "CONPRO", 0, false);
    // The old effect leaves the field before the reference to it is replaced, since afterwards
    // nothing here could reach it. This happens even when the new one could not be created;
    // mpCondEffect is then null and update passes over it.
    if (mpCondEffect && mpCondEffect->getParent()) mpCondEffect->removeFromParent();
    engine::safeAssign(mpCondEffect, effect);
    if (!effect) return;
    // update waits for the animation to stop at its end before hiding the effect, so it must not
    // loop.
    if (AEAnm::AnmNode* anm = effect->getAnmNode()) anm->setAnmLoopEnabled(false);
    if (getChrNode()) effect->setScale(1.5f);
    getController().addNodeToFieldLayer(effect, 5200);
    Sound::SoundManager::safePlay2dSE("SE_HAPPY");
}

void TrainingCtrl::displayErr(int kind) {
    // 1 is the ground's limit, 2 the unit's highest level; other kinds show nothing.
    const char* id = kind == 1 ? "WARN_UNIT_EXP_MAX" : kind == 2 ? "WARN_UNIT_LV_MAX" : nullptr;
    if (id) getController().setWarnText(UIUtil::textOf(id).c_str(), 2.f, kWarnColour);
}

void TrainingCtrl::updateChrInfoText() {
    const UnitInfo* u = unit();
    // Writes the gauge directly and leaves mShownExp alone, so updateLevelExp still makes its own
    // comparison on the next frame.
    if (mpTrnUnitGauge && u) mpTrnUnitGauge->setLevelExpValue(u->getID(), u->mLv, u->mExp, false);
}

}  // namespace CslTown
