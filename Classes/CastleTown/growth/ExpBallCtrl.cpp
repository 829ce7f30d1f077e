/*
 * Turns the result of a friend's training bout into experience when its ball is tapped. A tap with
 * the result in hand collects at once; an earlier tap puts up the waiting mark, and `update`
 * collects when the result has come. `collect` queues the server command, then credits the results
 * on the device one after another, with numbers and captions rising over the field, and sends both
 * characters on their way. The server's answer arrives later in `actCmdCallback`, which settles
 * the assist points and refunds but adds no experience. The results list, the received flag and
 * the player's friend training count are the state these steps share.
 */
#include "CastleTown/growth/ExpBallCtrl.h"

#include <algorithm>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/BuildingNode.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/KeyStr.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UnitQuery.h"
#include "CastleTown/growth/FriendTrainingCtrl.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/ErrorDialog.h"
#include "GUI/WaitingMark.h"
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
constexpr int kCaptionZ = 5200;
constexpr int kResultErrCode = 10001;
constexpr int kWalkUnitKind = 10000;

const DataBase::MasterData* master() { return DataBase::MasterData::existingMasterData(); }

// Gives 0 while the master data is not loaded, so the rules below that ask for a value above 0 are
// then off.
int tuning(int id) {
    const DataBase::MasterData* m = master();
    return m ? m->mMasterValueArray.getRecordValueByID(id, false) : 0;
}

// Tells a missing key from a stored 0, which `tuning` cannot do.
bool hasTuning(const char* key) {
    const DataBase::MasterData* m = master();
    return m && m->mMasterValueArray.isExist(key);
}

void openResultErr(int code) {
    CastleTownMain* town = CastleTownMain::mpInstance;
    ErrorDialog::createForCurScene("DLT_MSG_friend_assist_res_err", code, town,
                                   town ? dialogbutton_selector(CastleTownMain::reentryDialogCallback) : nullptr);
}

const DataBase::MasterUnitLevel* levelRecord(int unitID, int level) {
    const DataBase::MasterData* m = master();
    return m ? m->mMasterUnitLevelArray.getMasterUnitLevelWithUnitID(unitID, level) : nullptr;
}

}  // namespace

void ActCmdAssistGetFriendTrnExp::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("assistUserID")] = mAssistUserID;
    out[Json::StaticString("assistUnitID")] = mAssistUnitID;
    out[Json::StaticString("unitID")] = mUnitID;
}

// Takes one object as a single result and an array as several, stopping at kMaxResults; other data
// leaves the list empty. A field that is missing or not an integer keeps the default of Result.
void ExpBallCtrl::readWinLoseData(const Json::Value& data, std::vector<Result>& out) {
    out.clear();
    auto read = [](const Json::Value& entry, bool withRaw) {
        Result r;
        if (Util::JsonValue::isInt(entry, "resultFlg")) r.resultFlg = entry["resultFlg"].asInt();
        if (Util::JsonValue::isInt(entry, "resultExp")) r.resultExp = entry["resultExp"].asInt();
        if (withRaw && Util::JsonValue::isInt(entry, "rawResultExp")) r.rawResultExp = entry["rawResultExp"].asInt();
        return r;
    };
    if (data.isObject()) {
        out.push_back(read(data, false));
    } else if (data.isArray()) {
        for (const Json::Value& entry : data) {
            if (out.size() >= kMaxResults) break;
            out.push_back(read(entry, false));
        }
    }
}

ExpBallCtrl::ExpBallCtrl(MainController& controller, AssistFriendInfo* info, int unitID, int friendCharTag,
                         const engine::Point& home)
    : GrowCtrlBase(controller), mpInfo(info), mHome(home), mUnitID(unitID), mFriendCharTag(friendCharTag) {}

// A ball removed while the player still waits takes the waiting mark down with it; otherwise the
// mark would stay up with nobody left to end it.
ExpBallCtrl::~ExpBallCtrl() {
    if (mbWaiting) WaitingMark::waitOff();
}

ExpBallCtrl* ExpBallCtrl::create(MainController& controller, AssistFriendInfo* info, int unitID, int friendCharTag,
                                 const engine::Point& home) {
    return make<ExpBallCtrl>(controller, info, unitID, friendCharTag, home);
}

// Fails without the friend's info. The unit's level is noted now, before the bout can raise it,
// and is 0 when the player does not hold the unit.
bool ExpBallCtrl::init() {
    if (!mpInfo || !GrowCtrlBase::init()) return false;
    setName(kNodeName);
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const UnitInfo* unit = player ? player->mDeck.mUnits.getByUnitID(mUnitID) : nullptr;
    mUnitLvAtStart = unit ? unit->mLv : 0;
    // Hidden until the bout's skit shows it.
    setVisible(false);
    scheduleUpdate();
    refresh(now().getPastMsec());
    return true;
}

void ExpBallCtrl::setAnmNodeTag(int tag) {
    mBallTag = tag;
    GrowCtrlBase::setAnmNodeTag(tag);
    if (tag > 0) setRect(mTouchRect);
}

void ExpBallCtrl::setResultList(const std::vector<Result>& list) {
    mResults.assign(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(list.size(), kMaxResults)));
}

engine::Node* ExpBallCtrl::ballNode() const { return mBallTag > 0 ? getChildByTag(mBallTag) : nullptr; }

// Leaves an animation that is already playing alone, so repeated calls do not restart it.
void ExpBallCtrl::setAnmNodeAnm(const char* anm) {
    auto* node = dynamic_cast<AEAnm::AnmNode*>(ballNode());
    if (node && anm && !node->isCurrentAnm(anm)) node->tryAnm(anm);
}

// Without the result the tap just starts the wait, and its false return means that nothing was
// collected yet.
bool ExpBallCtrl::touched() {
    if (!isTouchable() || !dynamic_cast<AEAnm::AnmNode*>(ballNode())) return false;
    if (mbReceived) {
        collect();
        return true;
    }
    WaitingMark::waitOn();
    mbWaiting = true;
    return false;
}

void ExpBallCtrl::update(float) {
    if (!mbWaiting || !mbReceived) return;
    WaitingMark::waitOff();
    mbWaiting = false;
    // The ball may have been removed during the wait; the mark is down by then, and there is
    // nothing left to collect.
    if (!ballNode()) return;
    collect();
    getController().removeExpBallNodeTag(getTag());
}

// Collecting switches touching off, so a second tap cannot credit the same bout again. The
// training count is reset before the experience is worked out, because `calcAddExp` compares it
// with the event's limit.
void ExpBallCtrl::collect() {
    sendAssistDispatch();
    CslTownWidget* hud = CslTownWidget::mpInstance;
    if (hud) hud->setLocked(true);
    mbTouchable = false;
    resetFriendTrainingCountIfPast();
    if (hud) hud->setLocked(false);
    actionAfterExpBallTouch();
}

// Tuning value 631 chooses between two commands that carry the same three IDs and report to the
// same callback. Without the friend's info, both friend IDs go out as 0.
void ExpBallCtrl::sendAssistDispatch() {
    const int friendID = mpInfo ? mpInfo->mUserID : 0;
    const int friendUnit = mpInfo ? mpInfo->mUnitID : 0;
    if (tuning(631) != 0) {
        ActCmdAssistGetFriendTrnExp2 cmd(friendID, friendUnit, mUnitID);
        cmd.setCallback(this, actcmd_selector(ExpBallCtrl::actCmdCallback));
        getController().addActCmd(cmd);
    } else {
        ActCmdAssistGetFriendTrnExp cmd(friendID, friendUnit, mUnitID);
        cmd.setCallback(this, actcmd_selector(ExpBallCtrl::actCmdCallback));
        getController().addActCmd(cmd);
    }
}

// Sets the count to 0 when the last counted training lies before today's reset hour and that hour
// has passed. With a reset at 4, a last training yesterday at 22:00 and a tap at 5:00 today clear
// the count, while a tap at 3:00 leaves it.
void ExpBallCtrl::resetFriendTrainingCountIfPast() {
    if (!hasTuning("ASSIST_RESET_COUNT_HOUR")) return;
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return;
    const Util::DateTime& t = now();
    Util::DateTime reset = t;
    // Held to 0 to 23, so that the tuning value gives a valid hour of the day.
    reset.mHour = std::max(0, std::min(23, tuning(541)));
    reset.mMin = 0;
    reset.mSec = 0;
    reset.updatePassedSec();
    if (player->mLastFriendTrnDate < reset && t >= reset) player->mFriendTrnCount = 0;
}

// In a full assist the numbers stack downwards: results 0, 1 and 2 rise to 480, 400 and 320,
// starting 0, 0.3 and 0.6 seconds in. A single bout rises 120 with no delay.
float ExpBallCtrl::numberRise(bool fullAssist, int i) { return fullAssist ? 480.f - 80.f * static_cast<float>(i) : 120.f; }
float ExpBallCtrl::numberDelay(bool fullAssist, int i) { return fullAssist ? 0.3f * static_cast<float>(i) : 0.f; }

// Credits the results in order and stops at the first that cannot be credited, so the later ones
// add nothing. `gain` comes back cut to what the unit could take, and that is the number shown.
// The ball is removed last, and its absence makes another call return at the first check.
void ExpBallCtrl::actionAfterExpBallTouch() {
    if (!dynamic_cast<AEAnm::AnmNode*>(ballNode())) return;
    MainController& town = getController();
    for (size_t n = 0; n < mResults.size(); ++n) {
        const int i = static_cast<int>(n);
        int gain = 0;
        if (!actCalcExpAndDispatch(gain, i)) break;
        const int flag = mResults[n].resultFlg;
        // Flags 3, 4 and 5 get larger numbers, 43, 50 and 57; the others share 36.
        const int size = flag == 3 ? 43 : flag == 4 ? 50 : flag == 5 ? 57 : 36;
        town.setNumberEff(engine::Point(getPositionX(), mHome.y), gain, kExpColour, false, size,
                          numberDelay(mbFullAssist, i), numberRise(mbFullAssist, i), mbFullAssist ? 2.9f : 1.15f);
    }
    setTouchEff("EFF_exp", engine::Point(), true);
    setupReturnHQ();
    if (mpFriendTrn) {
        mpFriendTrn->setIsFriendTraining(true);
        mpFriendTrn->setGaugeVisible(false);
    }
    if (engine::Node* ball = ballNode()) ball->removeFromParent();
}

// Works out the experience of result `i` and the reason for its bonus, and returns whether the
// event's ratio was applied. An index outside the list returns false and leaves `gain` as it was.
bool ExpBallCtrl::calcAddExp(int& gain, ECalcResultReason& reason, int i) const {
    reason = REASON_NONE;
    if (i < 0 || static_cast<size_t>(i) >= mResults.size()) return false;
    const Result& r = mResults[static_cast<size_t>(i)];
    // A negative raw value means there is nothing to scale: the result's own experience is taken
    // as it is, without a bonus.
    if (r.rawResultExp < 0) {
        gain = r.resultExp;
        return false;
    }
    bool event = false;
    // In thousandths, so 1000 is no bonus. Bonuses replace each other and do not multiply: a
    // member ratio of 1200 gives way to an event ratio of 1500, while one of 2000 stays.
    int ratio = 1000;
    if (mbMember && mMemberRatio > 0) {
        ratio = mMemberRatio;
        reason = REASON_MEMBERS;
    }
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const UnitInfo* unit = player ? player->mDeck.mUnits.getByUnitID(mUnitID) : nullptr;
    const DataBase::MasterData* m = master();
    const DataBase::MasterEvent* harvest = m ? m->mMasterEventArray.getRecordByEventTypeAndDate(6, now()) : nullptr;
    // The event needs a friend's castle of known level up to `effScale` and a training count still
    // below `param1`. The low-level bonus is looked at when the event does not apply, so the two
    // do not compete.
    if (harvest && player && mFriendCastleLv > 0 && mFriendCastleLv <= harvest->effScale &&
        player->mFriendTrnCount < harvest->param1 && ratio < harvest->param2) {
        ratio = harvest->param2;
        reason = REASON_EVENT;
        event = true;
    } else if (tuning(531) > 0 && tuning(542) > 0 && unit && unit->mLv > 0 && unit->mLv < tuning(531) &&
               ratio < tuning(542)) {
        ratio = tuning(542);
        reason = REASON_LOW_LEVEL;
    }
    // Checked after the others, so it can also replace an event ratio when it is higher. The
    // reason then changes with it, and the training does not use up one of the event's count.
    if (tuning(563) > 0 && tuning(558) > 0 && ratio < tuning(558) && player && unit &&
        static_cast<int>(player->mDeck.mUnits.size()) - player->getCastleLevel() >= tuning(559) &&
        unit->mLv <= tuning(560)) {
        ratio = tuning(558);
        reason = REASON_COLLECTION;
    }
    // Multiplied in 64 bits, as 3000000 at 1500 makes 4500000000, more than an int holds. The
    // division drops the fraction: 333 at 1500 gives 499.
    gain = static_cast<int>(static_cast<int64_t>(r.rawResultExp) * ratio / 1000);
    return event;
}

// Credits one result to the unit and starts its caption. On success for a held unit with a level
// record, `gain` has become the amount really added. False tells the caller to stop with the
// remaining results.
bool ExpBallCtrl::actCalcExpAndDispatch(int& gain, int i) {
    if (mResultExp <= 0 || mResultFlg <= 0) {
        openResultErr(kResultErrCode);
        return false;
    }
    ECalcResultReason reason = REASON_NONE;
    calcAddExp(gain, reason, i);
    MainController& town = getController();
    engine::Node* friendChr = mFriendCharTag > 0 ? town.getNodeByTag<engine::Node>(mFriendCharTag) : nullptr;
    const Util::Point effectAt(friendChr ? friendChr->getPosition() : getPosition());
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return false;
    player->addUnitExpAndLevelUp(mUnitID, 0, nullptr, nullptr, effectAt);
    UnitInfo* unit = player->mDeck.mUnits.getByUnitID(mUnitID);
    const DataBase::MasterUnitLevel* level = unit ? levelRecord(mUnitID, unit->mLv) : nullptr;
    bool warn = false;
    bool gained = true;
    if (unit && level) {
        // The first training ground sets a limit further down, so without one nothing is credited.
        if (player->mTrainings.empty()) return false;
        // A level without an experience goal is the end of the table for this unit: it gains
        // nothing and the player is warned.
        if (level->ultExp <= 0) {
            warn = true;
            gained = false;
        } else {
            const int old = unit->mExp;
            int limited = old + gain;
            const DataBase::MasterData* m = master();
            const DataBase::MasterUnitParameter* kind =
                m ? m->mMasterUnitParameterArray.getMasterUnitParameterWithID(mUnitID, false) : nullptr;
            // Limit of the unit's own level cap: experience stops at the goal of the level before
            // the cap. With that goal at 5000, a unit at 4900 gaining 300 is held at 5000, and the
            // player is warned.
            if (const DataBase::MasterUnitLevel* below = kind ? levelRecord(mUnitID, kind->levelCap - 1) : nullptr) {
                if (below->ultExp > 0 && limited > below->ultExp) {
                    limited = below->ultExp;
                    warn = true;
                }
            }
            const DataBase::MasterUnitLevel* reached =
                m ? m->mMasterUnitLevelArray.getMatchedUnitLevelRecord(mUnitID, old + gain) : nullptr;
            // Keeps one result from raising the unit by two levels or more. A unit of level 3 with
            // 500 gaining 600 might match level 5; if the goal of level 4 is 800, it is held at
            // 799. This cut gives no warning.
            if (reached && reached->ultLevel >= unit->mLv + 2) {
                const DataBase::MasterUnitLevel* next = levelRecord(mUnitID, unit->mLv + 1);
                if (next && next->ultExp > 0) limited = std::min(limited, next->ultExp - 1);
            }
            const DataBase::MasterTraining* ground =
                m ? m->mMasterTrainingArray.getRecord(player->mTrainings[0]->mLv, false) : nullptr;
            // Limit of the training ground: one point below the goal of its highest level, so
            // training there cannot carry the unit past that level.
            const DataBase::MasterUnitLevel* top = ground ? levelRecord(mUnitID, ground->maxLv) : nullptr;
            if (top && top->ultExp > 0 && limited > top->ultExp - 1) {
                limited = top->ultExp - 1;
                warn = true;
            }
            // A limit may lie below what the unit already has. A unit at 900 with a limit of 799
            // keeps its 900 and gains 0, instead of losing experience.
            limited = std::max(limited, old);
            // The event's count goes up when its bonus really added experience, so a bout stopped
            // by a limit does not use one up. The date stored here is what the daily reset
            // compares.
            if (limited > old && reason == REASON_EVENT) {
                ++player->mFriendTrnCount;
                player->mLastFriendTrnDate = now();
            }
            gained = limited > old;
            // Rewritten for the number on the screen: 500 held at 799 shows 299, not the 600 first
            // worked out.
            gain = limited - old;
            unit->mExp = limited;
        }
        // In a full assist the warning comes with the first result at most, so several results do
        // not repeat it.
        if (warn && !(mbFullAssist && i > 0))
            town.setWarnText(UIUtil::textOf("FRIEND_TRN_LV_MAX").c_str(), 2.f, kWarnColour);
        if (!gained) return false;
    }
    bool levelUp = false;
    if (unit) {
        const DataBase::MasterData* m = master();
        const DataBase::MasterUnitLevel* reached =
            m ? m->mMasterUnitLevelArray.getMatchedUnitLevelRecord(mUnitID, unit->mExp) : nullptr;
        // The level follows from the experience just stored, which the limits above have already
        // cut. It is raised when the matched level is higher and is not lowered.
        if (reached && reached->ultLevel > unit->mLv) {
            unit->mLv = reached->ultLevel;
            levelUp = true;
        }
    }
    bool castleUp = false;
    // A level gained by the unit passes 1 to the castle's experience, otherwise 0.
    player->addCastleExpAndLevelUp(levelUp ? 1 : 0, &castleUp, effectAt);

    const int flag = mResults[static_cast<size_t>(i)].resultFlg;
    const char* anm = flag >= 3 && flag <= 5 ? "perfect01" : flag == 2 ? "victory01" : "lose01";
    const char* se = flag >= 3 && flag <= 5 ? "SE_HAPPY" : flag == 2 ? "SE_CLEAR" : "SE_FAULT";
    if (AEAnm::AnmNode* caption = AEAnm::AnmNode::createUnit("RLT", anm)) {
        caption->setAnmLoopEnabled(false);
        caption->setPosition(mHome);
        town.addNodeToFieldLayer(caption, kCaptionZ);
        // Hidden until its turn in the sequence: result 2 waits 0.6 seconds, in step with
        // `numberDelay`, then shows, plays its animation and sound, rises and removes itself. The
        // rise lasts 2.5 seconds longer than the animation, so the animation can finish before the
        // caption goes.
        caption->setVisible(false);
        const engine::Point to = mHome + (mbFullAssist ? engine::Point(0.f, numberRise(true, i)) : engine::Point());
        const std::string anmName = anm;
        const std::string seName = se;
        caption->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.3f * static_cast<float>(i)), engine::Show::create(),
            engine::CallFunc::create([caption, anmName, seName] {
                caption->tryAnm(anmName);
                Sound::SoundManager::safePlay2dSE(seName.c_str());
            }),
            engine::EaseOut::create(engine::MoveTo::create(caption->getAnmMaxSec(anmName) + 2.5f, to), 8.f),
            engine::RemoveSelf::create()));
    }
    return true;
}

// Seconds for a walk, from the distance and the walker's frame value, 25 without a record: 360
// units take 360 * 25 / 1800 = 5 seconds. Two equal points give 1 second.
float ExpBallCtrl::getDuration(const engine::Point& from, const engine::Point& to) {
    const float distance = from.distance(to);
    if (distance <= 0.f) return 1.f;
    const DataBase::MasterData* m = master();
    const DataBase::MasterUnitParameter* walker =
        m ? m->mMasterUnitParameterArray.getMasterUnitParameterWithID(kWalkUnitKind, false) : nullptr;
    float f = walker ? static_cast<float>(walker->frmMoveN) : 25.f;
    // The fast rate is a percentage of at least 100, so it cannot slow the walk or divide by 0. A
    // rate of 200 halves the 5 seconds to 2.5.
    if (isFastFriendTraining() && tuning(608) != 0) f *= 100.f / static_cast<float>(std::max(100, tuning(609)));
    return distance * f / 1800.f;
}

// Sends the friend back to the ball's home place, where it goes on moving about, and walks the
// player's own unit to the castle, where it is removed. A character that is not on the field is
// skipped.
void ExpBallCtrl::setupReturnHQ() {
    MainController& town = getController();
    // Static because the actions keep the address and read it when they run, after this method has
    // returned.
    static int kTurnRight = 1;
    static int kTurnLeft = -1;
    if (auto* friendChr = mFriendCharTag > 0 ? town.getNodeByTag<ChrNode>(mFriendCharTag) : nullptr) {
        const engine::Point to(mHome.x, friendChr->getPositionY());
        friendChr->stopAllActions();
        friendChr->runAction(engine::Sequence::create(
            engine::CallFuncND::create(friendChr, callfuncND_selector(ChrNode::changeDirCallback), &kTurnRight),
            engine::CallFunc::create([friendChr] {
                if (AEAnm::ChrNode* model = friendChr->getAnmNode()) model->changeAnm("walk");
            }),
            engine::MoveTo::create(1.f, to),
            engine::CallFunc::create([friendChr, to] { friendChr->dbgAround(to, 40.f, 0); })));
    }
    auto* mine = mMyCharaTag > 0 ? town.getNodeByTag<ChrNode>(mMyCharaTag) : nullptr;
    const BuildingNode* castle = town.getBldgNode(BUILDING_TYPE_CASTLE, 0);
    if (!mine || !castle) return;
    // The way home: from the ball's place to height 340, along it to the middle of the castle,
    // then up by 92 and on to 180. Shrinking to 0.2 between the last two points makes the unit
    // seem to go into the castle.
    const engine::Point a(mHome.x, 340.f);
    const engine::Point b(castle->getTouchRect().getMidX(), 340.f);
    const engine::Point c = b + engine::Point(0.f, 92.f);
    const engine::Point d = b + engine::Point(0.f, 180.f);
    const engine::Point start = mine->getPosition();
    mine->stopAllActions();
    std::vector<engine::FiniteTimeAction*> steps;
    steps.push_back(engine::CallFuncND::create(mine, callfuncND_selector(ChrNode::changeDirCallback), &kTurnLeft));
    steps.push_back(engine::CallFunc::create([mine] {
        if (AEAnm::ChrNode* model = mine->getAnmNode()) model->changeAnm("walk");
    }));
    // Timed leg by leg from its own distance, so the unit keeps the same speed on short and long
    // stretches.
    steps.push_back(engine::MoveTo::create(getDuration(start, mHome), mHome));
    steps.push_back(engine::CallFuncND::create(mine, callfuncND_selector(ChrNode::changeDirCallback), &kTurnRight));
    steps.push_back(engine::MoveTo::create(getDuration(mHome, a), a));
    steps.push_back(engine::MoveTo::create(getDuration(a, b), b));
    steps.push_back(engine::MoveTo::create(getDuration(b, c), c));
    steps.push_back(engine::ScaleTo::create(0.1f, 0.2f));
    steps.push_back(engine::MoveTo::create(getDuration(c, d), d));
    steps.push_back(engine::RemoveSelf::create());
    mine->runAction(engine::Sequence::create(steps));
}

// The experience was already credited at the tap, so the answer just brings the new results list,
// the assist points, the refund and the warnings.
void ExpBallCtrl::actCmdCallback(const Json::Value& answer) {
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->setLocked(false);
    PlayerInfo* player = GetCurrentPlayerInfo();
    // An empty answer ends here when the last error is the result error. With another error it
    // goes on: the fields below read as missing, and the planned points are still taken back.
    if (answer.isNull() || (answer.isObject() && answer.empty())) {
        if (ActCmdMgr::msLastErr == kResultErr) {
            openResultErr(-1);
            return;
        }
    }
    const Json::Value& data = Util::JsonValue::member(answer, "winLoseData");
    // One assist point is spent when the answer really carries results, and a count at 0 is left
    // alone.
    if ((data.isObject() || data.isArray()) && !data.empty()) {
        readWinLoseData(data, mResults);
        if (player && player->getAssistPt() > 0) player->addAssistPt(-1);
    }
    const int refunded = Util::JsonValue::isInt(answer, "returnAssistSingleReset")
                             ? answer["returnAssistSingleReset"].asInt() : 0;
    if (player && refunded > 0) {
        // The server's number, added without running past what the count holds.
        int& held = player->mItemCounts[FriendTrainingCtrl::kSingleRecoveryItem];
        held = static_cast<int>(std::min<int64_t>(INT32_MAX, static_cast<int64_t>(held) + refunded));
    }
    const int effects = Util::JsonValue::isInt(answer, "assistEffectCnt") ? answer["assistEffectCnt"].asInt() : 0;
    if (player && effects > 0) {
        MainController& town = getController();
        const int max = player->getAssistPtMax();
        // Reaching the player's maximum exactly has a text without numbers; another count uses the
        // text that names the maximum, the count and the refund.
        if (effects == max) {
            town.setWarnText(UIUtil::textOf("WARN_MORE_FAST_FT_LEVEL_CAP1").c_str(), 2.f, kWarnColour);
        } else {
            // Each "%d" in turn, as text: the table's text is never a format.
            std::string text = UIUtil::textOf("WARN_MORE_FAST_FT_LEVEL_CAP2");
            for (int value : {max, effects, refunded}) {
                std::string next;
                UIUtil::replaceString(text, "%d", std::to_string(value), next);
                text = next;
            }
            town.setWarnText(text.c_str(), 4.f, kWarnColour);
        }
    }
    if (player) {
        // The point planned for this bout is no longer pending once the answer is in. A full
        // assist lowers its own planned count as well.
        player->addAssistPtUsePlan(-1);
        if (mbFullAssist) player->addFullAssistPtUsePlan(-1);
    }
}

}  // namespace CslTown
