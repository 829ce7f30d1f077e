/*
 * Picks one town tip the player qualifies for, sends its character pacing across the field, and
 * turns a tap into a panel and later a reward request. setup loads the table, lets selectUnit
 * choose, builds the character and its balloon and starts actWalk; update then keeps the touch
 * rectangle on the moving character. The tap, panel and reward steps share mpTipRecord, which
 * points into mTipsTable, so the table must stay loaded while the node lives. The reward path runs
 * from checkReadTipsBonus through sendCmd_BonusCheck to recCmd_BonusCheckCallBack, which gets the
 * server's answer.
 */
#include "CastleTown/TipsUnit.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Animation/CreateInfo.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/BuildingNode.h"
#include "CastleTown/BuildingType.h"
#include "CastleTown/CastleInfo.h"
#include "CastleTown/KeyStr.h"
#include "CastleTown/LabGrowCtrls.h"
#include "CastleTown/growth/BuguMakeCtrl.h"
#include "CastleTown/growth/EggHatchCtrl.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjLocator.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/TouchUnits.h"
#include "CastleTown/UIAvatarGetDialog.h"
#include "CastleTown/UITips.h"
#include "GUI/ErrorDialog.h"
#include "GUI/WaitingMark.h"
#include "Util/JsonValue.h"
#include "Util/Rand.h"
#include "Util/Singleton.h"
#include "Util/Sound/SoundManager.h"
#include "Util/StringUtil.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"
#include "engine/base/Log.h"

namespace CslTown {

namespace {

constexpr int kBiasOnValueID = 424;
constexpr int kBiasUnitsValueID = 425;
constexpr int kBiasDraw = 10000;
constexpr int kWideBalloonUnitID = 21020;
constexpr int kFrontUnitID = 26000;
const engine::Point kGuideHead(-0.75f, 128.f);
const engine::Size kGuideTouchSize(64.f, 96.f);
const engine::Point kWalkFrom(128.f, 340.f);
const engine::Point kWalkTo(512.f, 340.f);
constexpr float kDefaultSpeed = 20.48f;

DataBase::MasterData* master() { return DataBase::MasterData::existingMasterData(); }

int masterValue(int id) { return DataBase::MasterData::valueOf(id); }

// The equipment IDs of a tip, each piece read as C's atoi does.
std::vector<int> weaponIDs(const std::string& text) {
    std::vector<int> ids;
    // Empty text returns here, so an empty piece cannot be read as ID 0. "101,205" gives 101 and
    // 205.
    if (text.empty()) return ids;
    for (const std::string& piece : Util::StringUtil::split(text, ",")) ids.push_back(std::atoi(piece.c_str()));
    return ids;
}

// The worker kind a "MACHIBITO" tip names; -1 for a name it cannot name.
int workerIndex(const std::string& name) {
    static const struct {
        const char* name;
        ECsltWorkerFlag kind;
    } kWorkers[] = {{"PEOPLE_LAB", CSLT_WORKER_LAB},         {"PEOPLE_FARM", CSLT_WORKER_FARM},
                    {"PEOPLE_TRAINING", CSLT_WORKER_TRAINING}, {"PEOPLE_VAULT", CSLT_WORKER_ADVANCE},
                    {"PEOPLE_STORAGE", CSLT_WORKER_STORAGE}, {"PEOPLE_CARPENTER", CSLT_WORKER_CARPENTER}};
    for (const auto& worker : kWorkers)
        if (name == worker.name) return worker.kind;
    // A caller must test for a negative result before using it as a worker flag, as checkJsonData
    // does.
    return -1;
}

}  // namespace

void ActCmdSetTips::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("tipsID")] = mTipsID;
}

// --- creation -------------------------------------------------------------------------------------

TipsUnit* TipsUnit::create(MainController& controller) {
    auto* unit = new TipsUnit(controller);
    if (!unit->init()) {
        delete unit;
        return nullptr;
    }
    unit->autorelease();
    return unit;
}

TipsUnit::~TipsUnit() {
    // The walk's callbacks reach this node: they stop with it.
    if (mpCharacter) {
        mpCharacter->stopAllActions();
        // Pairs with the retain in setup.
        mpCharacter->release();
    }
}

bool TipsUnit::init() {
    if (!engine::Node::init()) return false;
    scheduleUpdate();
    return true;
}

// The guide's tip holds a model name in `unit` where other tips hold a number, so this test has to
// come before textToInt is used on that field.
bool TipsUnit::isGuide() const { return mpTipRecord && mpTipRecord->unit == kGuideModel; }

int TipsUnit::getPanelKind() const {
    if (!mpTipRecord || isGuide()) return 1;
    return DataBase::MasterLoad::textToInt(mpTipRecord->unit);
}

// The point is in the character's own coordinates, because the balloon is its child. The guide
// uses a fixed point, other models are asked for their "hpbar" node, and without a character the
// default point is returned.
engine::Point TipsUnit::headPoint() const {
    engine::Point head;
    if (isGuide()) head = kGuideHead;
    else if (mpCharacter) mpCharacter->getNodePoint(head, "hpbar", false);
    return head;
}

void TipsUnit::setup() {
    // Both early returns leave the node without a parent, which setupTipsUnit turns into null.
    if (!mTipsTable.initWithJsonFile(kTipsFile)) return;
    // A count above zero also means that mpTipRecord is set; the rest of setup uses it without
    // another test.
    if (selectUnit() == 0) return;
    mWalkFrom = kWalkFrom;
    mWalkTo = kWalkTo;

    AEAnm::CreateInfo request;
    if (isGuide()) {
        request.setModelName(kGuideModel);
        request.addEquipItem("Main", 1);
        mUnitID = kGuideUnitID;
    } else {
        mUnitID = DataBase::MasterLoad::textToInt(mpTipRecord->unit);
        ObjLocator::initMyUnitCreateInfo(request, mUnitID);
    }

    if (ChrNode* chr = mController.createChrNode(mWalkFrom, request, true, ChrNode::BUBBLE_EXP)) {
        // Retained because the walk, the touch rectangle and the destructor go on using the
        // character, whatever the field layer does with it.
        chr->retain();
        mpCharacter = chr;
        if (const DataBase::MasterData* m = master()) chr->setSpriteScale(m->mMasterUnitParameterArray.getCslUnitScale(mUnitID));
        mController.addNodeToFieldLayer(chr, -1);
        const int tag = mController.getChrNodeTag();
        const engine::Point at = chr->getPosition();
        const engine::Size& body = chr->getModelSize();
        // A first rectangle with its corner at the character's feet; update replaces it with one
        // centred on the character.
        setRect(engine::Rect(at.x, at.y, body.width, body.height));
        setTag(tag);
        setPosition(at);
        setLocalZOrder(ObjNode::calcZOrder(at.y));
        // This unit is drawn one z step in front of the depth its ground line gives it.
        if (mUnitID == kFrontUnitID) {
            if (engine::Node* field = chr->getParent()) field->reorderChild(chr, ObjNode::calcZOrder(at.y) + 1);
        }
        setName("TIPS_UNIT");
        mController.addNodeToFieldLayer(this, -1);
        mController.addTipsUnitTag(tag);
        engine::log("TipsUnit: tip %d walks the town as unit %d", mpTipRecord->id, mUnitID);
    }

    AEAnm::AnmNode* balloon = AEAnm::AnmNode::createUnit("UI_CST", "BT_ballon");
    if (balloon && mpCharacter) {
        balloon->setPosition(engine::Point(0.f, 0.f));
        // As a child of the character the balloon moves along with the walk, so it needs a new
        // position just when the character turns.
        mpCharacter->addChild(balloon, 1);
        mpBalloon = balloon;
        engine::Point at = headPoint();
        if (mUnitID == kWideBalloonUnitID) at.x += 16.f;
        balloon->setPosition(at);
        balloon->setVisible(true);
    }

    if (isGuide()) mTouchSize = kGuideTouchSize;
    else if (mpCharacter) mTouchSize = mpCharacter->getModelSize();
    // The balloon counts as part of the tap area, also when it is hidden below. A guide with a
    // balloon 50 high gets 64 by 146.
    if (mpBalloon) mTouchSize.height += mpBalloon->getMaxRectOfCurrentAnm().size.height;

    const int draw = Util::PresentationRand(100);
    // State 1 means the balloon shows and doAction answers; state 0 means neither. Draws 0 to 19
    // of 100 show it, and a thank-you tip shows it whatever the draw.
    if (mpTipRecord->isThankyouTips() || draw < kBalloonPercent) {
        setState(1);
    } else {
        setState(0);
        if (mpBalloon) mpBalloon->setVisible(false);
    }
    actWalk();
}

// --- choosing the tip -----------------------------------------------------------------------------

int TipsUnit::selectUnit() {
    mUnitID = kGuideUnitID;
    mpTipRecord = nullptr;
    // A thank-you tip ends the choice at once: neither the bias nor the random draw below is
    // reached.
    if (const DataBase::MasterTownTips* thanks = getThankyouTips()) {
        mpTipRecord = thanks;
        return 1;
    }
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const DataBase::MasterData* m = master();
    // 0 means no unit is favoured, and the filter further down then lets each eligible tip
    // through.
    int favoured = 0;
    if (player && m && masterValue(kBiasOnValueID) != 0 &&
        static_cast<int>(player->mDeck.mUnits.size()) >= masterValue(kBiasUnitsValueID)) {
        std::vector<int> weights;
        for (int k = 1; k <= EggHatchCtrl::getLastHatchUnitIDListCount(); ++k) {
            char key[32];
            std::snprintf(key, sizeof key, "TIPS_BIAS_RATIO_%d", k);
            const DataBase::MasterValue* record = m->mMasterValueArray.getRecord(key, false);
            if (record && record->value > 0) weights.push_back(record->value);
        }
        // The weights are shares of 10000 and are added up until the sum passes the draw. With
        // weights 3000 and 2000, a draw of 3500 passes at the second, index 1, while a draw of
        // 5000 or more favours nobody.
        const int draw = Util::PresentationRand(kBiasDraw);
        int sum = 0;
        for (size_t k = 0; k < weights.size(); ++k) {
            sum += weights[k];
            if (draw < sum) {
                favoured = EggHatchCtrl::getLastHatchUnitID(static_cast<int>(k));
                break;
            }
        }
    }
    std::vector<const DataBase::MasterTownTips*> candidates;
    for (const auto& [id, base] : mTipsTable.getRecordMap()) {
        (void)id;
        const auto* tip = static_cast<const DataBase::MasterTownTips*>(base.get());
        TipsDataParam param;
        if (!checkJsonData(tip->preCon1, tip->preCon2, tip->unitLv, &param)) continue;
        // With a favoured unit, just the "UNIT" tips for that very unit remain; "NONE" and
        // "MACHIBITO" tips drop out.
        if (favoured >= 1 && (param.kind != 1 || param.unitID != favoured)) continue;
        candidates.push_back(tip);
    }
    if (candidates.empty()) return 0;
    // The candidates are equally likely. The list must not be empty here, as the draw is used
    // directly as an index.
    mpTipRecord = candidates[static_cast<size_t>(Util::PresentationRand(static_cast<int>(candidates.size())))];
    return static_cast<int>(candidates.size());
}

// Tests one condition against the current player. The result is built in a local and copied to
// `out` at the end, so a failed test leaves the caller's value alone. For "UNIT", "21020" and
// level 5 the player must own unit 21020 at level 5 or higher, and the result is {1, 21020}.
bool TipsUnit::checkJsonData(const std::string& preCon1, const std::string& preCon2, int unitLv,
                             TipsDataParam* out) const {
    TipsDataParam result;
    // This is the one condition that holds even without a current player.
    if (preCon1 == "NONE") {
        result = {0, 0};
    } else if (preCon1 == "UNIT") {
        PlayerInfo* player = GetCurrentPlayerInfo();
        const int unitID = std::atoi(preCon2.c_str());
        const UnitInfo* unit = player ? player->mDeck.mUnits.getByUnitID(unitID) : nullptr;
        // A unitLv of 0 or less asks for ownership alone.
        if (!unit || (unitLv >= 1 && unit->mLv < unitLv)) return false;
        result = {1, unitID};
    } else if (preCon1 == "MACHIBITO") {
        PlayerInfo* player = GetCurrentPlayerInfo();
        const int worker = workerIndex(preCon2);
        // The order matters: a missing player and an unknown worker name are ruled out before
        // getWorkerFlag is called.
        if (!player || worker < 0 || !player->mCastleInfo.getWorkerFlag(worker)) return false;
        result = {2, 0};
    } else {
        return false;
    }
    if (out) *out = result;
    return true;
}

// Works in two passes: it first collects the unread thank-you tips, then goes through the deck for
// a unit that has reached the level of one of them. Deck order therefore comes before table order
// when several tips fit.
const DataBase::MasterTownTips* TipsUnit::getThankyouTips() const {
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return nullptr;
    struct Entry {
        int id;
        int unitID;
        int unitLv;
    };
    std::vector<Entry> entries;
    for (const auto& [id, base] : mTipsTable.getRecordMap()) {
        const auto* tip = static_cast<const DataBase::MasterTownTips*>(base.get());
        // IDs of 0 or less are dropped before the cast to unsigned that the read flags need.
        if (id <= 0 || !tip->isThankyouTips()) continue;
        if (player->mThankyouTipsInfo.isRead(static_cast<unsigned>(id))) continue;
        entries.push_back({id, DataBase::MasterLoad::textToInt(tip->unit), tip->unitLv});
    }
    std::vector<int> deck;
    player->mDeck.getUnitIDArray(deck);
    for (int unitID : deck) {
        for (const Entry& entry : entries) {
            if (entry.unitID != unitID) continue;
            const UnitInfo* unit = player->mDeck.mUnits.getByUnitID(unitID);
            // A unit below the level does not end the search: a later entry for the same unit may
            // ask for less.
            if (unit && unit->mLv >= entry.unitLv) return mTipsTable.getRecord(entry.id, false);
        }
    }
    return nullptr;
}

// --- the walk -------------------------------------------------------------------------------------

void TipsUnit::actWalk() {
    ChrNode* chr = mpCharacter;
    if (!chr) return;
    // The fallback when there is no castle: from x 128 to x 512 is 384 units, which takes 18.75
    // seconds at 20.48 units a second.
    float distance = mWalkFrom.distance(mWalkTo);
    float seconds = distance / kDefaultSpeed;
    if (const BuildingNode* castle = mController.getBldgNode(BUILDING_TYPE_CASTLE, 0)) {
        // The far end moves to the castle's centre, so the distance has to be measured again
        // before the time is worked out from it.
        mWalkTo.x = castle->getTouchRect().getMidX();
        distance = mWalkFrom.distance(mWalkTo);
        seconds = WalkUnit::getPatrolDuration(mUnitID, distance);
    }
    const engine::Point start = chr->getPosition();
    // The callbacks get pointers to these values and run long after actWalk has returned, hence
    // the static storage.
    static int right = 1, left = -1;
    static char walk[] = "walk";
    auto face = [this, chr](int* direction) {
        return engine::CallFuncN::create([this, chr, direction](engine::Node* n) {
            chr->changeDirCallback(n, direction);
            updateBubbleOffestByUnit(chr, *direction);
        });
    };
    // Both moves go to fixed points, out to start plus distance and back to start, so repeating
    // the sequence does not make the character drift. The random pause is drawn once, when the
    // sequence is built, and is the same on each lap.
    std::vector<engine::FiniteTimeAction*> steps{
        engine::CallFuncN::create([chr](engine::Node* n) { chr->changeAnmCallback(n, walk); }),
        engine::CallFunc::create([this, chr] { updateBubbleOffestByUnit(chr, 1); }),
        engine::MoveTo::create(seconds, start + engine::Point(distance, 0.f)),
        face(&left),
        engine::MoveTo::create(seconds, start),
        engine::DelayTime::create(0.1f + Util::PresentationRandf(0.2f)),
        face(&right)};
    chr->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
}

void TipsUnit::updateBubbleOffestByUnit(ChrNode* character, int direction) {
    if (!character || !mpBalloon) return;
    engine::Point at = headPoint();
    // The wide balloon is shifted 20 units towards the side the character faces.
    if (mUnitID == kWideBalloonUnitID) at.x += direction == -1 ? -20.f : 20.f;
    mpBalloon->setPosition(at);
}

void TipsUnit::update(float) {
    if (!mpCharacter) return;
    const engine::Point at = mpCharacter->getPosition();
    // The character's position is the middle of its feet, so the rectangle starts half a width to
    // the left: at x 128 with width 64 it covers 96 to 160.
    setRect(engine::Rect(at.x - mTouchSize.width / 2.f, at.y, mTouchSize.width, mTouchSize.height));
}

void TipsUnit::actWaitTouch() {
    // Pausing instead of stopping keeps the place in the sequence, so actRestartWalk goes on from
    // the same step.
    if (mpCharacter) mpCharacter->pauseSchedulerAndActions();
}

void TipsUnit::actRestartWalk() {
    if (mpCharacter) mpCharacter->resumeSchedulerAndActions();
}

// --- the tap and the reward -----------------------------------------------------------------------

void TipsUnit::doAction() {
    // A character without its balloon is still touchable, but its tap ends here.
    if (getState() == 0 || !mpTipRecord) return;
    if (Sound::SoundManager* sound = Singleton<Sound::SoundManager>::mpInstance) sound->playSE("SE_ATTENTION", 1.f, 0.f);
    // Without a panel nothing would resume the walk: pause only once it exists.
    UITips* panel = UITips::create(getPanelKind());
    if (!panel) return;
    actWaitTouch();
    panel->setTipsUnit(this);
    panel->setText(mpTipRecord->detailTid.c_str());
    mController.addNodeToGUILayer(panel);
}

void TipsUnit::checkReadTipsBonus() {
    if (!mpTipRecord) return;
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return;
    // A thank-you tip is asked for while it is unread, any tip while one of its weapons is
    // missing. Each case returns after one request, so several missing weapons still send a single
    // command; with nothing outstanding nothing is sent.
    if (mpTipRecord->isThankyouTips() &&
        !player->mThankyouTipsInfo.isRead(static_cast<unsigned>(mpTipRecord->id))) {
        sendCmd_BonusCheck();
        return;
    }
    for (int id : weaponIDs(mpTipRecord->getWeaponIDs)) {
        if (!player->getBuguInfo(id)) {
            sendCmd_BonusCheck();
            return;
        }
    }
}

void TipsUnit::sendCmd_BonusCheck() {
    if (!mpTipRecord) return;
    // The mark stays up until the answer arrives; recCmd_BonusCheckCallBack takes it down.
    WaitingMark::waitOn();
    ActCmdSetTips cmd(mpTipRecord->id);
    cmd.setCallback(this, actcmd_selector(TipsUnit::recCmd_BonusCheckCallBack));
    mController.addActCmd(cmd);
    mController.sendActCmdForce();
}

void TipsUnit::recCmd_BonusCheckCallBack(const Json::Value& answer) {
    engine::Node* gui = mController.getGUILayer();
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (ActCmdMgr::msLastErr != 0) {
        ErrorDialog::createWithErrorCode("DLT_ERR_CONNECT", ActCmdMgr::msLastErr, gui, nullptr, nullptr);
    } else if (mpTipRecord && player && mpTipRecord->isThankyouTips()) {
        // Marking the tip as read here keeps checkReadTipsBonus and getThankyouTips from picking
        // it again. The message is optional and the flag is set without it.
        player->mThankyouTipsInfo.setRead(static_cast<unsigned>(mpTipRecord->id));
        if (Util::JsonValue::isString(answer, "messageTid"))
            ErrorDialog::create(Util::JsonValue::getString(answer, "messageTid").c_str(), gui, nullptr, nullptr);
    } else if (mpTipRecord && player) {
        for (int id : weaponIDs(mpTipRecord->getWeaponIDs))
            if (BuguInfo* bugu = player->getBuguInfo(id)) bugu->initWithSaveData();
        UIAvatarGetDialog::createAndOpen("DLT_MSG_avatar_get", mpTipRecord->getIconName.c_str(), gui, nullptr, nullptr);
    }
    // Reached on each path, errors included, to match the waitOn made when the command was sent.
    WaitingMark::waitOff();
}

TipsUnit* setupTipsUnit(MainController& controller) {
    TipsUnit* unit = TipsUnit::create(controller);
    if (!unit) return nullptr;
    unit->setup();
    // setup adds the node to the field just when a character was created, so the parent tells
    // success from failure. A node without a parent is left to its autorelease.
    return unit->getParent() ? unit : nullptr;
}

}  // namespace CslTown
