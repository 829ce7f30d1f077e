/*
 * Fills a vault with keen from its record's start time and pays it out on a tap. Each frame
 * update() turns the progress into a box stage; a new box or a higher stage starts a delivery
 * skit, and taps are refused until endCarryKeenSkit() runs. A tap goes through touched() to
 * cropKeen(), which credits the player, restarts the production and queues the command, after
 * which refresh() takes the timing anew. Box, bubble and periodic adventurer are kept as tags and
 * looked up at each use, so a node that has left the field is simply not found.
 */
#include "CastleTown/growth/VaultCropCtrl.h"

#include <algorithm>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Animation/CreateInfo.h"
#include "CastleTown/BuildingNode.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/KeyStr.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/TownJobInfo.h"
#include "Skit/SkitAdvKeen.h"
#include "Skit/SkitManager.h"
#include "Tutorial/TutorialManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"

namespace CslTown {

namespace {

const engine::Color3B kKeenColour(255, 218, 0);
const engine::Color3B kRubyColour(0, 180, 255);
const engine::Color3B kMedalColour(179, 179, 179);
const engine::Color3B kWarnColour(255, 24, 24);
constexpr float kRise = 120.f;
constexpr float kRiseSec = 1.15f;
// Holds the bonus number back so that it follows the keen number, which starts at the moment of
// the crop.
constexpr float kBonusDelay = 0.35f;

// The tutorial, while it runs, decides whether the box may be opened.
TutorialManager* runningTutorial() {
    return TutorialManager::isTutorialManagerEnabled() ? Singleton<TutorialManager>::mpInstance : nullptr;
}

// The opening animation of a box step: "std0N" opens with "get0N".
std::string openingOf(const std::string& stage) {
    // "std02" gives "get02"; any other form, the empty stage included, gives an empty string, on
    // which touched() plays no opening.
    return stage.size() == 5 && stage.compare(0, 3, "std") == 0 ? "get" + stage.substr(3) : std::string();
}

}  // namespace

void ActCmdCropKeen::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("vaultID")] = mVaultID;
    out[Json::StaticString("rubyFlg")] = mRubyFlg;
    out[Json::StaticString("festival")] = mFestival;
}

bool ActCmdCropKeen::writeMembers(ActCmdText& out) const {
    out.member(KeyStr::KEY_ACT, getCmdString());
    out.member("festival", mFestival);
    out.member("rubyFlg", mRubyFlg);
    out.member("vaultID", mVaultID);
    return true;
}

// Drops bonus effects still waiting for their delay. Only the display is lost, as the bonus was
// credited when it was scheduled.
VaultCropCtrl::~VaultCropCtrl() {
    unschedule(static_cast<engine::SEL_SCHEDULE>(&VaultCropCtrl::setLazyRubyGetEff));
    unschedule(static_cast<engine::SEL_SCHEDULE>(&VaultCropCtrl::setLazyItemGetEff));
}

bool VaultCropCtrl::init() {
    if (!RecordGrowCtrlOf::init()) return false;
    scheduleUpdate();
    refresh(now().getPastMsec());
    setName(kNodeName);
    return true;
}

// Must run again whenever the level or the start time changes, since the rate, the capacity and
// the cycle are all kept from here. A null mpLevel is the mark of an inert vault that the other
// methods test.
void VaultCropCtrl::refresh(int64_t nowMsec) {
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    const DataBase::MasterVault* level = master ? master->mMasterVaultArray.getRecord(getRecord()->mLv, false) : nullptr;
    // A level that makes nothing, or holds nothing, leaves the vault inert:
    // no rate, no cycle to divide by.
    if (!level || level->addMoney <= 0 || level->maxMoney <= 0) {
        mpLevel = nullptr;
        return;
    }
    // The rate is per minute: with 50 a minute and room for 3000 the cycle is 60 minutes, or
    // 3600000 ms.
    mpLevel = level;
    mAddMoney = level->addMoney;
    mMaxMoney = level->maxMoney;
    // The cycle is the time the vault takes to fill.
    const int64_t cycle = static_cast<int64_t>(mMaxMoney / mAddMoney) * 60000;
    const int64_t start = getRecord()->mStartTime.getPastMsec();
    setTiming(nowMsec, start + cycle - nowMsec, cycle);
    // The share made in one minute, 50 / 3000 or about 0.017 in that example. Below it the vault
    // takes no tap and shows no box.
    mMinRate = static_cast<float>(mAddMoney) / static_cast<float>(mMaxMoney);
}

bool VaultCropCtrl::isTouchable() const { return mpLevel && getProgress() >= mMinRate; }

// The old state is read before the progress moves, so the bubble is raised once, on the frame the
// vault becomes touchable. The box is updated first because that may start a delivery and set
// mbCarrying.
void VaultCropCtrl::update(float) {
    if (!mpLevel) return;
    const bool was = isTouchable();
    updateProgress();
    updateTboxAnim();
    if (!was && isTouchable()) {
        showBubble(true);
        // Hiding a bubble that does not exist does nothing, so it is created first and then
        // hidden; endCarryKeenSkit() finds it by its tag and shows it.
        if (mbCarrying) showBubble(false);
    }
}

// The bubble is made at its first showing and afterwards only shown or hidden.
void VaultCropCtrl::showBubble(bool shown) {
    MainController& town = getController();
    engine::Node* bubble = town.getNodeByTag<engine::Node>(mBubbleTag);
    if (!bubble && !shown) return;
    engine::Node* box = town.getNodeByTag<engine::Node>(getTboxAnimTag());
    if (!bubble) {
        bubble = AEAnm::AnmNode::createUnit("UI_CST", "BT_coin");
        if (!bubble) return;
        mBubbleTag = town.getChrNodeTag();
        bubble->setTag(mBubbleTag);
        const engine::Point at = getPosition() + engine::Point(0.f, 80.f);
        bubble->setPosition(at);
        town.addNodeToFieldLayer(bubble, box && box->isVisible() ? box->getLocalZOrder() : ObjNode::calcZOrder(at.y));
    }
    bubble->setVisible(shown);
}

// With a minimum of 0.017, progress 0.01 gives no box, 0.2 "std01", 0.5 "std02" and 0.7 "std03".
// The limits themselves belong to the lower stage.
const char* VaultCropCtrl::getNowTboxAnim(float progress) const {
    if (progress < mMinRate) return nullptr;
    if (progress > 0.666f) return "std03";
    if (progress > 0.333f) return "std02";
    if (progress > 0.f) return "std01";
    return nullptr;
}

// A stored tag whose node has gone counts as no box, which lets updateTboxAnim() make a new one.
int VaultCropCtrl::getTboxAnimTag() const {
    return mTboxTag > 0 && getController().getNodeByTag<engine::Node>(mTboxTag) ? mTboxTag : -1;
}

void VaultCropCtrl::updateTboxAnim() {
    const char* next = getNowTboxAnim(getProgress());
    const std::string stage = next ? next : "";
    engine::Node* box = getController().getNodeByTag<engine::Node>(getTboxAnimTag());
    // Nothing to do while the stage is unchanged and its box still stands. A stage whose box has
    // vanished goes on and is made again.
    if (stage == mTboxAnm && (stage.empty() || box)) return;
    if (!box) {
        if (!stage.empty()) makeTbox(stage.c_str());
        return;
    }
    if (!stage.empty()) {
        // Stored before the skit starts, which passes it to the delivery. The box keeps its old
        // look until endCarryKeenSkit() plays the new stage.
        mTboxAnm = stage;
        runCarryKeenSkit(true);
        return;
    }
    // The keen was taken: the box goes and the periodic adventurer walks home.
    box->removeFromParent();
    mTboxTag = -1;
    mTboxAnm.clear();
    if (auto* periodic = getController().getNodeByTag<SkitAdvKeenPeriodic>(mPeriodicTag))
        periodic->stopSkitAndGoToInitPos();
}

// The tag, the stage and the place on the field layer must all be set before runCarryKeenSkit(),
// which finds the box by its tag and starts no delivery for an empty stage.
void VaultCropCtrl::makeTbox(const char* stage) {
    MainController& town = getController();
    AEAnm::CreateInfo request;
    request.setModelName("TREASURE");
    request.addEquipItem("Main", 1);
    AEAnm::ChrNode* box = AEAnm::ChrNode::createUnit(request);
    if (!box) return;
    mTboxTag = town.getChrNodeTag();
    box->setTag(mTboxTag);
    mTboxAnm = stage;
    box->tryAnm(mTboxAnm);
    const engine::Point at = getPosition() + engine::Point(0.f, -15.f);
    box->setPosition(at);
    town.addNodeToFieldLayer(box, ObjNode::calcZOrder(at.y));
    runCarryKeenSkit(false);
    // An adventurer still on the field is kept, so a new box does not add a second one.
    if (town.getNodeByTag<SkitAdvKeenPeriodic>(mPeriodicTag)) return;
    if (SkitAdvKeenPeriodic* periodic = SkitAdvKeenPeriodic::create(town, this)) {
        mPeriodicTag = town.getChrNodeTag();
        periodic->setTag(mPeriodicTag);
        periodic->setup(town.getSkitManager().getWorkerTag(kPeriodicActorSlot));
        town.addNodeToFieldLayer(periodic, -1);
        // The pause in runCarryKeenSkit() came before this node existed, so it is paused here;
        // endCarryKeenSkit() lets it go.
        periodic->pauseSchedulerAndActions();
    }
}

void VaultCropCtrl::pausePeriodic(bool pause) {
    auto* periodic = getController().getNodeByTag<SkitAdvKeenPeriodic>(mPeriodicTag);
    if (!periodic) return;
    if (pause) periodic->pauseSchedulerAndActions();
    else periodic->resumeSchedulerAndActions();
}

// With `growing` the box stays in sight while its next stage is brought; without it, box and
// bubble are hidden until the delivery ends. The periodic adventurer rests meanwhile.
void VaultCropCtrl::runCarryKeenSkit(bool growing) {
    MainController& town = getController();
    engine::Node* box = town.getNodeByTag<engine::Node>(getTboxAnimTag());
    if (box && !mTboxAnm.empty()) {
        if (SkitAdvKeenExe* delivery = SkitAdvKeenExe::create(town)) {
            delivery->setTag(town.getChrNodeTag());
            delivery->setup(this, growing ? 1 : 0, mTboxTag, mTboxAnm.c_str());
            town.addNodeToFieldLayer(delivery, -1);
            // The delivery brings the box.
            if (!growing) {
                showBubble(false);
                box->setVisible(false);
            }
            // Set only when a delivery was really created, since touched() refuses every tap while
            // it is true.
            mbCarrying = true;
        }
    }
    pausePeriodic(true);
}

// Plays the stage held now, not the one the delivery set out with, so a stage reached on the way
// is the one shown. The flag is cleared and the adventurer resumed even if the box has gone.
void VaultCropCtrl::endCarryKeenSkit() {
    MainController& town = getController();
    auto* box = town.getNodeByTag<AEAnm::AnmNode>(getTboxAnimTag());
    if (box) {
        if (!mTboxAnm.empty()) box->tryAnm(mTboxAnm);
        box->setVisible(true);
    }
    if (engine::Node* bubble = town.getNodeByTag<engine::Node>(mBubbleTag)) {
        if (box) bubble->setLocalZOrder(box->getLocalZOrder());
        bubble->setVisible(true);
    }
    mbCarrying = false;
    pausePeriodic(false);
}

// Example: 50 a minute for 600 seconds makes 500, and an event scale of 150 raises it to 750. A
// player with 9600 of at most 10000 keen has an excess of 350, so 400 can be taken. An inert vault
// gives 0.
int VaultCropCtrl::calcCroppableKeen(const Util::DateTime& from, const Util::DateTime& to,
                                     IntermediateParam* out) const {
    IntermediateParam p;
    if (mpLevel) {
        const int64_t cycleSec = getCycleMsec() / 1000;
        // An end before the start counts as 0 seconds, and time beyond a full cycle adds nothing.
        const int64_t elapsed = std::min<int64_t>(
            std::max<int64_t>(0, static_cast<int64_t>(to.mPassedSec) - from.mPassedSec), cycleSec);
        float amount = static_cast<float>(static_cast<int64_t>(mAddMoney) * wholeMinutesOf(elapsed));
        int scale = 100;
        p.event = isCastleTownEventEnabled(kHarvestKeen, scale);
        if (p.event) amount = static_cast<float>(amount * scale / 100.0);
        // The event speeds up the filling but does not enlarge the vault, so this limit comes
        // after the scale.
        amount = std::min(amount, static_cast<float>(mMaxMoney));
        const PlayerInfo* player = GetCurrentPlayerInfo();
        if (player) {
            // Negative while the player has room to spare; only a positive value cuts the amount
            // and leads cropKeen() to warn.
            p.excess = static_cast<int>(static_cast<float>(player->getKeenCount()) + amount -
                                        static_cast<float>(player->getKeenMax()));
            if (p.excess > 0) amount -= static_cast<float>(p.excess);
        }
        // Keen already over the cap takes nothing away.
        p.croppable = std::max(0, static_cast<int>(amount));
        p.elapsedSec = static_cast<int>(elapsed);
        p.normalSec = p.elapsedSec;
    }
    if (out) *out = p;
    return p.croppable;
}

bool VaultCropCtrl::getIsCropKeen() const { return calcCroppableKeen(getRecord()->mStartTime, now()) > 0; }

// Null entries are skipped, and where periods overlap the first in the list wins.
VaultGetRubyInfo* VaultCropCtrl::getVaultGetRubyInfo(const Util::DateTime& time) {
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return nullptr;
    for (VaultGetRubyInfo* info : player->mVaultGetRubys)
        if (info && info->isInSection(time)) return info;
    return nullptr;
}

// Returns true only if keen was paid. A caller must then call refresh(), as the timing still
// counts from the old start. When nothing can be taken, the start time stays and no command is
// queued.
bool VaultCropCtrl::cropKeen(const Util::DateTime& time) {
    if (!mpLevel) return false;
    VaultInfo* vault = getRecord();
    IntermediateParam p;
    const int amount = calcCroppableKeen(vault->mStartTime, time, &p);
    bool cropped = false;
    if (amount >= 1) {
        PlayerInfo* player = GetCurrentPlayerInfo();
        if (player) player->addKeenCount(amount);
        MainController& town = getController();
        town.setNumberEff(getPosition(), amount, kKeenColour, true, 0, 0.f, kRise, kRiseSec);
        // Each bonus period pays once: at the first crop whose production
        // began before the period did.
        VaultGetRubyInfo* bonus = getVaultGetRubyInfo(time);
        // Has to be tested before the start time is moved below: the new start would lie inside
        // the period and the bonus would not be paid.
        if (bonus && !bonus->isInSection(vault->mStartTime)) {
            // A period with both an item and rubies pays the item only.
            if (bonus->mItemID > 0 && bonus->mCount > 0) {
                getSometimesItem(bonus->mItemID, bonus->mCount);
            } else if (bonus->mRubyGetCount > 0 && player) {
                player->addRubyCount(bonus->mRubyGetCount, false);
                mPendingRuby = bonus->mRubyGetCount;
                scheduleOnce(static_cast<engine::SEL_SCHEDULE>(&VaultCropCtrl::setLazyRubyGetEff), kBonusDelay);
            }
        }
        // The production restarts at the crop's whole second.
        vault->mStartTime.setPastSec(time.mPassedSec);
        town.addActCmd(ActCmdCropKeen(vault->getID(), p.event ? 1 : 0, true));
        cropped = true;
    }
    // Also reached when the player is full and nothing was paid. After a partial crop the excess
    // is lost, because the production has already restarted.
    if (p.excess > 0) getController().setWarnText(textOf("WARN_LESS_KEEN_MAX").c_str(), 2.f, kWarnColour);
    return cropped;
}

bool VaultCropCtrl::touched() {
    TutorialManager* tutorial = runningTutorial();
    if (tutorial && !tutorial->isAbleToOpenTbox()) return false;
    if (!isTouchable() || mbCarrying) return false;
    // One time serves both the crop and the later refresh, so the new cycle is measured from the
    // same moment.
    const Util::DateTime time = now();
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const int before = player ? player->getKeenCount() : 0;
    if (!cropKeen(time)) return false;
    engine::log("VaultCropCtrl: %d keen cropped", player ? player->getKeenCount() - before : 0);
    MainController& town = getController();
    if (engine::Node* box = town.getNodeByTag<engine::Node>(getTboxAnimTag())) {
        AEAnm::CreateInfo request;
        request.setModelName("TREASURE");
        request.addEquipItem("Main", 1);
        // Read before the stage is cleared below. The opening plays on a separate node in the
        // box's place, so the box itself can go at once.
        const std::string opening = openingOf(mTboxAnm);
        if (AEAnm::ChrNode* open = opening.empty() ? nullptr : AEAnm::ChrNode::createUnit(request)) {
            open->setAnmLoopEnabled(false);
            open->tryAnm(opening);
            open->setTag(town.getChrNodeTag());
            open->setPosition(box->getPosition());
            // The node goes after nine tenths of its animation: one of 2 seconds is removed after
            // 1.8.
            open->runAction(engine::Sequence::create(engine::DelayTime::create(0.9f * open->getAnmMaxSec(opening)),
                                                     engine::RemoveSelf::create()));
            town.addNodeToFieldLayer(open, box->getLocalZOrder());
        }
        box->removeFromParent();
        mTboxTag = -1;
        mTboxAnm.clear();
    }
    showBubble(false);
    // With tag and stage cleared above, updateTboxAnim() sees no change and would not send the
    // adventurer home, so it is done here.
    if (auto* periodic = town.getNodeByTag<SkitAdvKeenPeriodic>(mPeriodicTag)) periodic->stopSkitAndGoToInitPos();
    setTouchEff("EFF_coin", engine::Point(), false);
    refresh(time.getPastMsec());
    if (tutorial) tutorial->tboxTapCallback();
    return true;
}

// The player is credited at once and only the effect waits. Kinds 5 and 6 add rubies and 11 adds
// dragon medals; another kind changes no count here and just shows its number.
void VaultCropCtrl::getSometimesItem(int kind, int count) {
    if (kind == 0 || count < 1) return;
    mPendingItemKind = kind;
    mPendingItemCount = count;
    scheduleOnce(static_cast<engine::SEL_SCHEDULE>(&VaultCropCtrl::setLazyItemGetEff), kBonusDelay);
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return;
    if (kind == 5 || kind == 6) player->addRubyCount(count, false);
    else if (kind == 11) player->addDragonMedal(count, false);
}

// A null `anm` shows the number alone. It starts 40 above the vault's position, clear of where the
// keen number began.
void VaultCropCtrl::playBonusEff(const char* anm, int count, const engine::Color3B& colour) {
    MainController& town = getController();
    if (anm) {
        if (AEAnm::AnmNode* eff = MainController::createAnmNodeOneShot("MENU_eff", anm)) {
            eff->setPosition(getPosition());
            eff->setScale(1.5f);
            eff->setTag(-1);
            town.addNodeToFieldLayer(eff, getLocalZOrder());
        }
    }
    town.setNumberEff(getPosition() + engine::Point(0.f, 40.f), count, colour, true, 0, 0.f, kRise, kRiseSec);
}

// Shows a bonus that cropKeen() has already credited, so no count changes here. Clearing the
// amount keeps it from being shown twice.
void VaultCropCtrl::setLazyRubyGetEff(float) {
    if (mPendingRuby < 1) return;
    playBonusEff("MENU_eff_getR01", mPendingRuby, kRubyColour);
    if (CslTownWidget* hud = Singleton<CslTownWidget>::mpInstance) hud->kickRubyEffect();
    mPendingRuby = 0;
}

// Groups the kinds as getSometimesItem() does, so a kind added there needs its effect here too.
void VaultCropCtrl::setLazyItemGetEff(float) {
    if (mPendingItemCount < 1) return;
    CslTownWidget* hud = Singleton<CslTownWidget>::mpInstance;
    if (mPendingItemKind == 5 || mPendingItemKind == 6) {
        playBonusEff("MENU_eff_getR01", mPendingItemCount, kRubyColour);
        if (hud) hud->kickRubyEffect();
    } else if (mPendingItemKind == 11) {
        playBonusEff("MENU_eff_getD01", mPendingItemCount, kMedalColour);
        if (hud) hud->kickDMedalEffect();
    } else {
        playBonusEff(nullptr, mPendingItemCount, engine::Color3B::white());
    }
    mPendingItemKind = 0;
    mPendingItemCount = 0;
}

}  // namespace CslTown
