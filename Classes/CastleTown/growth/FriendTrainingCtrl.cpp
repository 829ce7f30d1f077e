/*
 * Runs one friend's training from the tap to the answer. touched() checks the assist points and
 * either starts a recovery, opens the unit selector or goes straight to setupFriendTraining(),
 * which plans the point and has calcExp() send the request, place the ball and start the skit. The
 * answer comes back later through actCmdCallback(), which hands the results to the retained ball.
 * update() drives what takes more than a frame: the recovery, the selector's buttons, the point
 * count and the gauge. The static counters are common to all controllers, so a change made through
 * one friend affects the taps on the others.
 */
#include "CastleTown/growth/FriendTrainingCtrl.h"

#include <algorithm>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/FriendInfo.h"
#include "CastleTown/KeyStr.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UISelectUnit.h"
#include "CastleTown/UnitQuery.h"
#include "CastleTown/ui/RemainGauge.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/ErrorDialog.h"
#include "GUI/WaitingMark.h"
#include "Skit/SkitCtrl.h"
#include "Skit/SkitManager.h"
#include "Tutorial/TutorialManager.h"
#include "Util/JsonValue.h"
#include "Util/SaveData.h"
#include "Util/Sound/SoundManager.h"
#include "engine/base/ResetRegistry.h"

namespace CslTown {

// Assist points left as the controllers count them. setupFriendTraining() takes one off at once,
// and update() overwrites the count from the player's record when no ignore window is running.
int FriendTrainingCtrl::mFriendAssistCount = 0;
// Frames for which the player's own count is not copied over the local one. A training start sets
// it, and the controller with index 0 counts it down.
int FriendTrainingCtrl::mFreAssCntUpdateIgnoreFrame = 0;
// Moves in one direction: touched() sets SINGLE or FULL, useRecoveryItems() turns that into WAIT,
// and updateRecovery() returns it to NONE. Any value but NONE blocks taps on every friend.
int FriendTrainingCtrl::mRecoverTrigger = 0;
int FriendTrainingCtrl::mRecoverCount = 0;
// User ID of the friend whose controller started the recovery, or -1 for none. It lets one
// controller out of several carry the shared steps forward.
int FriendTrainingCtrl::mRecoverID = -1;
int FriendTrainingCtrl::mRecoverWaitFrame = 0;

namespace {
// Between tests everything goes, a recovery under way included.
[[maybe_unused]] const bool kSharedStateReset = (engine::registerStateReset("FriendTrainingCtrl", [] {
    // The trigger has to be cleared first, because resetSharedState() returns without doing
    // anything while a recovery is marked as running.
    FriendTrainingCtrl::mRecoverTrigger = FriendTrainingCtrl::RECOVER_NONE;
    FriendTrainingCtrl::resetSharedState();
}), true);
}  // namespace

namespace {

const engine::Color3B kWarnColour(255, 24, 24);
constexpr int kLastUnitRecord = 4;
constexpr const char* kLastUnitKey = "LAST_FRI_TRN_ID";
constexpr int kBallZ = 2000;

const DataBase::MasterData* master() { return DataBase::MasterData::existingMasterData(); }

// Gives 0 when no master data is loaded, so callers treat 0 as "not set" and fall back to a
// default or to the plain behaviour.
int tuning(int id) {
    const DataBase::MasterData* m = master();
    return m ? m->mMasterValueArray.getRecordValueByID(id, false) : 0;
}

TutorialManager* runningTutorial() {
    return TutorialManager::isTutorialManagerEnabled() ? Singleton<TutorialManager>::mpInstance : nullptr;
}

// Goes through the town's instance rather than a controller, so that static methods can warn too.
// Without a town the text is dropped.
void warn(const char* id, float seconds, const engine::Color3B& colour) {
    if (MainController* town = MainController::mpInstance)
        town->setWarnText(UIUtil::textOf(id).c_str(), seconds, colour);
}

// The longest attack among the characters: "atk", or "shot_m" without one.
float longestAttackSec(MainController& town, const std::vector<int>& tags) {
    // Tags of 0 or less, missing nodes and characters without a model or either animation are
    // passed over, so the result is 0 when nobody has an attack. Attacks of 1.2 s and 2 s give 2.
    float longest = 0.f;
    for (int tag : tags) {
        auto* chr = tag > 0 ? town.getNodeByTag<ChrNode>(tag) : nullptr;
        AEAnm::ChrNode* model = chr ? chr->getAnmNode() : nullptr;
        if (!model) continue;
        const char* anm = model->isExistAnm("atk") ? "atk" : "shot_m";
        if (model->isExistAnm(anm)) longest = std::max(longest, model->getAnmMaxSec(anm));
    }
    return longest;
}

}  // namespace

void ActCmdAssistDispatch::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("assistUserID")] = mAssistUserID;
    out[Json::StaticString("assistUnitID")] = mAssistUnitID;
    out[Json::StaticString("unitID")] = mUnitID;
    // This field is written in one step of the tutorial alone; other requests leave it out.
    if (TutorialManager::exp120) out[Json::StaticString("winner")] = 1;
}

void ActCmdAssistDispatch2::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("assistUserID")] = mAssistUserID;
    out[Json::StaticString("assistUnitID")] = mAssistUnitID;
    out[Json::StaticString("unitID")] = mUnitID;
    // Tells the server that this training uses up one of the full assists, as calcExp() decided
    // when it planned the point.
    out[Json::StaticString("fullAssistPtFlg")] = mFullAssist;
}

void FriendTrainingCtrl::resetSharedState() {
    if (mRecoverTrigger != RECOVER_NONE) return;
    mFriendAssistCount = 0;
    mFreAssCntUpdateIgnoreFrame = 0;
    mRecoverCount = 0;
    mRecoverID = -1;
    mRecoverWaitFrame = 0;
}

FriendTrainingCtrl::FriendTrainingCtrl(MainController& controller) : GrowCtrlBase(controller) {
    resetSharedState();
    // isActCmdEnd() waits for these command IDs. 36 and 241 are the two dispatch forms, and the
    // choice must follow the same tuning value as calcExp(), or a running dispatch would go
    // unnoticed.
    mTrafficIDs = {171, tuning(631) != 0 ? 241 : 36, 37};
    // A tuning value below 1 counts as missing and gives the default of 240 frames here, or 100
    // for fast training on the next line.
    mWaitFramesNormal = tuning(613) >= 1 ? tuning(613) : 240;
    mWaitFramesFast = tuning(612) >= 1 ? tuning(612) : 100;
    mChosenUnitID = getLastSelectUnitID();
}

// Closes an open selector directly instead of through removeMenu(), so the HUD is not reopened
// when the controller goes away. Both retained nodes are released here.
FriendTrainingCtrl::~FriendTrainingCtrl() {
    if (mpSelecter) {
        mpSelecter->close();
        if (mpSelecter->getParent()) mpSelecter->removeFromParent();
    }
    engine::safeRelease(mpSelecter);
    engine::safeRelease(mpExpBall);
}

FriendTrainingCtrl* FriendTrainingCtrl::create(AssistFriendInfo* info, MainController& controller) {
    if (!info) return nullptr;
    auto* ctrl = new FriendTrainingCtrl(controller);
    if (!ctrl->init(info)) {
        // A plain delete is right here because the object has not been handed to the autorelease
        // pool yet; after autorelease() it would be freed twice.
        delete ctrl;
        return nullptr;
    }
    ctrl->setName(kNodeName);
    ctrl->autorelease();
    return ctrl;
}

bool FriendTrainingCtrl::init(AssistFriendInfo* info) {
    if (!GrowCtrlBase::init()) return false;
    mpInfo = info;
    scheduleUpdate();
    refresh(now().getPastMsec());
    return true;
}

bool FriendTrainingCtrl::readDispatchAnswer(const Json::Value& answer, DispatchResult& out) {
    // The result is reset before any check, so a caller that reuses the struct does not keep
    // values from an earlier answer, even when false is returned.
    out = DispatchResult();
    if (!answer.isObject() || answer.empty() || !answer.isMember("winLoseData")) return false;
    const Json::Value& data = answer["winLoseData"];
    // The values stand in "winLoseData"; an answer that has them beside it is read the same.
    const Json::Value& src = data.isObject() ? data : answer;
    // A field that is missing or not an integer keeps the default of the Result, so one bad value
    // does not reject the whole answer.
    auto readResult = [](const Json::Value& entry) {
        ExpBallCtrl::Result r;
        if (Util::JsonValue::isInt(entry, "resultFlg")) r.resultFlg = entry["resultFlg"].asInt();
        if (Util::JsonValue::isInt(entry, "resultExp")) r.resultExp = entry["resultExp"].asInt();
        if (Util::JsonValue::isInt(entry, "rawResultExp")) r.rawResultExp = entry["rawResultExp"].asInt();
        return r;
    };
    const ExpBallCtrl::Result top = readResult(src);
    out.resultFlg = top.resultFlg;
    out.resultExp = top.resultExp;
    out.rawResultExp = top.rawResultExp;
    if (Util::JsonValue::isInt(src, "castleLv")) out.castleLv = src["castleLv"].asInt();
    if (Util::JsonValue::isInt(src, "membersEffect")) {
        out.hasMembersEffect = true;
        out.membersEffect = src["membersEffect"].asInt();
    }
    const Json::Value& list = Util::JsonValue::member(src, "resultList");
    if (list.isArray()) {
        for (const Json::Value& entry : list) {
            // Entries beyond the ball's limit are ignored rather than treated as an error.
            if (out.results.size() >= ExpBallCtrl::kMaxResults) break;
            out.results.push_back(readResult(entry));
        }
    }
    // Afterwards the list has at least one entry and the single fields equal its first one.
    // Without a list the top values become that entry; with one, entry 0 replaces the top values,
    // so a top resultExp of 50 and a first entry of 80 give 80.
    if (out.results.empty()) {
        out.results.push_back(top);
    } else {
        out.resultFlg = out.results[0].resultFlg;
        out.resultExp = out.results[0].resultExp;
        out.rawResultExp = out.results[0].rawResultExp;
    }
    return true;
}

ChrNode* FriendTrainingCtrl::getChrNode() const {
    // Tag 0 means that no character was assigned, so the lookup is skipped.
    return getAnmNodeTag() != 0 ? getController().getNodeByTag<ChrNode>(getAnmNodeTag()) : nullptr;
}

int FriendTrainingCtrl::getInfoID() const { return mpInfo ? mpInfo->mTraining.getID() : 0; }

void FriendTrainingCtrl::setIsFriendTraining(bool available) {
    mbAvailable = available;
    updateCharaExclamationMark();
}

void FriendTrainingCtrl::updateCharaExclamationMark() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    ChrNode* chr = getChrNode();
    // The bubble needs both a free friend and a point to spend. That is why it is set again
    // whenever availability changes and whenever update() sees a new point count.
    if (player && chr) chr->setVisibleBubble(mbAvailable && player->getAssistPt() > 0);
}

void FriendTrainingCtrl::setGaugeVisible(bool visible) {
    if (RemainGauge* gauge = getRemainGauge()) gauge->setVisible(visible);
}

bool FriendTrainingCtrl::isActCmdEnd() const { return !getController().isIncludeActCmd(mTrafficIDs); }

int FriendTrainingCtrl::getLastSelectUnitID() {
    const int saved = Util::SaveData::getInt(kLastUnitRecord, kLastUnitKey, 0);
    // Nothing saved, or a negative value, is returned as it is; callers test for more than 0
    // before using the ID.
    if (saved <= 0) return saved;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const UnitInfo* unit = player ? player->mDeck.mUnits.getByUnitID(saved) : nullptr;
    if (!unit) return 0;
    const DataBase::MasterData* m = master();
    const DataBase::MasterUnitParameter* kind =
        m ? m->mMasterUnitParameterArray.getMasterUnitParameterWithID(saved, false) : nullptr;
    // A unit at its cap is not offered again: level 40 of 40 gives 0, while level 39 keeps the
    // saved ID. Without a kind record or with a cap of 0 the level is not checked.
    if (kind && kind->levelCap > 0 && unit->mLv >= kind->levelCap) return 0;
    return saved;
}

void FriendTrainingCtrl::saveLastSelectUnitID(int unitID) {
    Util::SaveData::setInt(kLastUnitRecord, kLastUnitKey, unitID);
    Util::SaveData::save();
}

UISelectUnit* FriendTrainingCtrl::openUnitSelecter(int preselected, const char* explain) {
    MainController* town = MainController::mpInstance;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!town || !player) return nullptr;
    UISelectUnit* screen = UISelectUnit::create(town);
    if (!screen) return nullptr;
    UISelectUnitElement::UnitParamList list;
    for (const UnitInfo* unit : player->mDeck.mUnits) {
        if (!unit) continue;
        UISelectUnitElement::UnitParam param;
        param.unitID = unit->mUnitID;
        list.push_back(param);
    }
    UISelectUnit::Config config;
    config.mUnitID = preselected;
    config.mTitleKey = "UI_TTL_ASSIST_UNIT_SEL";
    config.explainKey = explain;
    town->addNodeToGUILayer(screen);
    screen->setup(list, config);
    screen->open();
    // The HUD is closed last, once the screen exists and is open, so the early returns above leave
    // it as it was.
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->close();
    return screen;
}

void FriendTrainingCtrl::closeUnitSelecter(UISelectUnit*& screen) {
    // With no selector open nothing happens, the HUD included. setupFriendTraining() relies on
    // this, as it calls removeMenu() even when fast training skipped the selector.
    if (!screen) return;
    screen->close();
    if (screen->getParent()) screen->removeFromParent();
    engine::safeRelease(screen);
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->open();
}

void FriendTrainingCtrl::createUnitSelecter() {
    // A second tap while the selector is open keeps the present one, together with its choice.
    if (mpSelecter) return;
    mChosenUnitID = 0;
    const char* explain = "UI_TXT_UNI_FRI_TRN_UNIT_EXPLAIN";
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const DataBase::MasterData* m = master();
    if (const MemberCardInfo* card = player ? player->haveTomotoreMemberCard() : nullptr) {
        const DataBase::MasterMembersCard* record = m ? m->mMasterMembersCardArray.getRecord(card->mID, false) : nullptr;
        // The pointer refers to the master record's own string and is not copied here, so the
        // record has to outlive the call that opens the selector.
        if (record && !record->unitSelTextTID.empty()) explain = record->unitSelTextTID.c_str();
    }
    engine::safeAssign(mpSelecter, openUnitSelecter(getLastSelectUnitID(), explain));
}

void FriendTrainingCtrl::removeMenu() { closeUnitSelecter(mpSelecter); }

void FriendTrainingCtrl::onCloseCallback() {
    if (TutorialManager* tutorial = runningTutorial()) tutorial->uiCloseCallback("FriendTrainingCtrl");
}

void FriendTrainingCtrl::displayErr(int kind) {
    // A kind other than 1 or 2 shows nothing.
    const char* id = kind == 1 ? "WARN_FT_EMPTY_ITEM" : kind == 2 ? "WARN_EXPBALL_EXIST_NOT_ADD_ASSPT" : nullptr;
    if (id) getController().setWarnText(UIUtil::textOf(id).c_str(), 2.f, kWarnColour);
}

void FriendTrainingCtrl::switchFastTrainingOff() {
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return;
    // The option is changed locally first, so the next tap already behaves as normal training, and
    // then sent to the server.
    player->mOptionInfo.fastFriendTraining = 0;
    player->mOptionInfo.sendCmd_setOption();
    warn("FAST_FT_MSG02", 2.f, kWarnColour);
}

bool FriendTrainingCtrl::touched() {
    TutorialManager* tutorial = runningTutorial();
    // One recovery at a time blocks all friends, since its state is shared. A friend already in
    // training and a button locked by the tutorial are refused just as silently.
    if (mRecoverTrigger != RECOVER_NONE || !mbAvailable || (tutorial && tutorial->isLockedButton("FriendTC")))
        return false;
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) {
        Sound::SoundManager::playSE4UI_Ng();
        displayErr(1);
        return false;
    }
    MainController& town = getController();
    const bool fast = isFastFriendTraining();
    // In fast mode with a training request still under way, neither branch applies and the tap
    // goes on to the start below; setupFriendTraining() then makes the point check itself.
    if (fast && isActCmdEnd()) {
        if (mFriendAssistCount < 1 && !player->doAssist()) {
            // While experience balls still lie on the field no items are spent; the player is told
            // about them instead.
            if (!town.getExpBallNodeTags().empty()) {
                displayErr(2);
                return false;
            }
            const int singles = player->getItemCount(kSingleRecoveryItem);
            const int fulls = player->getItemCount(kFullRecoveryItem);
            const bool faster = isMoreFastFriendTraining();
            // The faster mode fills all points at once. With a maximum of 5 it asks for 25 single
            // items or 5 full ones; otherwise one item of either kind is enough.
            const int m = faster ? player->getAssistPtMax() : 1;
            const int needed = faster ? m * m : 1;
            if (singles < needed && fulls < m) {
                Sound::SoundManager::playSE4UI_Ng();
                displayErr(1);
                switchFastTrainingOff();
                return false;
            }
            // Singles are preferred when there are enough. With a maximum of 5 in the faster mode,
            // 10 singles and 5 full items, 10 is below 25, so 5 full items are planned.
            if (singles < needed) {
                mRecoverCount = m;
                mRecoverTrigger = RECOVER_FULL;
            } else {
                mRecoverTrigger = RECOVER_SINGLE;
                // Outside the faster mode the count is held to what the player owns: a level of 3
                // with 2 singles held gives 2.
                mRecoverCount = faster ? needed : std::min(player->mAssistPtLevel, singles);
            }
            mRecoverID = mpInfo ? mpInfo->mUserID : -1;
            mRecoverWaitFrame = tuning(611);
            // Queued commands are flushed now because updateRecovery() does not use the items
            // until the queue is empty. The busy mark set next stays until the recovery has ended,
            // and this tap itself starts no training.
            town.sendActCmdForce();
            WaitingMark::waitOn();
            return false;
        }
        if (mFriendAssistCount > 0 && !player->doAssist()) {
            // Right after a start the local count may run ahead of the player's record, so within
            // the ignore window the refusal stays silent.
            if (mFreAssCntUpdateIgnoreFrame < 1) displayErr(2);
            return false;
        }
    } else if (!fast && (mFriendAssistCount < 1 || !player->doAssist())) {
        Sound::SoundManager::playSE4UI_Ng();
        displayErr(1);
        return false;
    }
    // Remembered from the tap, so that setupFriendTraining() can notice a card that ended while
    // the selector was open.
    mbMemberCard = player->haveTomotoreMemberCard() != nullptr;
    mChosenUnitID = getLastSelectUnitID();
    // Fast training needs a valid saved unit. When it is gone or at its cap the ID is 0, and the
    // selector opens as in normal mode.
    if (!fast || mChosenUnitID <= 0) {
        createUnitSelecter();
        if (tutorial) tutorial->tapFriendTrnCallback();
    } else if (!setupFriendTraining(mChosenUnitID)) {
        return false;
    }
    Sound::SoundManager::safePlay2dSE("SE_OPEN_VOICE1");
    refresh(now().getPastMsec());
    return true;
}

// Overwrites the player's single shared request record, so each filled request must be sent before
// the next one is prepared.
void FriendTrainingCtrl::prepareItemUse(int itemID, int count, int fastLevel) {
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return;
    SendUseItem& use = player->mSendUseItem;
    use.mItemID = itemID;
    use.mUseCount = count;
    use.mState = SendUseItem::STATE_IDLE;
    use.mUnitID = 0;
    use.mKick = true;  // the answer reads the recovery
    use.mFastFriendTraining = fastLevel;
}

void FriendTrainingCtrl::useRecoveryItems() {
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return;
    const bool faster = isMoreFastFriendTraining();
    const int level = faster ? 2 : 1;
    const bool combined = tuning(631) != 0;
    SendUseItem& use = player->mSendUseItem;
    const int item = mRecoverTrigger == RECOVER_SINGLE ? kSingleRecoveryItem : kFullRecoveryItem;
    // Read before anything is sent, because the check at the end subtracts the used items itself.
    const int held = player->getItemCount(item);
    if (mRecoverTrigger == RECOVER_SINGLE && !combined) {
        // One request a point, sent together.
        for (int i = 0; i < mRecoverCount; ++i) {
            prepareItemUse(item, 1, -1);
            use.sendUseItemNotForce();
        }
        getController().sendActCmdForce();
    } else {
        // Without the combined form, full items go out as a single use, whatever count was
        // planned.
        prepareItemUse(item, combined ? mRecoverCount : 1, level);
        use.sendUseItem();
    }
    const int used = combined || mRecoverTrigger == RECOVER_SINGLE ? mRecoverCount : 1;
    const int other = player->getItemCount(item == kSingleRecoveryItem ? kFullRecoveryItem : kSingleRecoveryItem);
    // From here updateRecovery() waits for the answer; leaving the old trigger would spend the
    // items again on a later frame.
    mRecoverTrigger = RECOVER_WAIT;
    // Fast mode ends with the last recovery item: 3 held, 3 used and none of the other kind turns
    // it off, while one item of the other kind keeps it on.
    if (isFastFriendTraining() && held - used <= 0 && other <= 0) switchFastTrainingOff();
}

void FriendTrainingCtrl::updateRecovery() {
    // Every controller gets here each frame, but the shared countdown may advance just for the
    // friend who started it.
    if (!mpInfo || mRecoverID != mpInfo->mUserID) return;
    MainController& town = getController();
    if (mRecoverTrigger == RECOVER_SINGLE || mRecoverTrigger == RECOVER_FULL) {
        if (mRecoverWaitFrame > 0) {
            // The delay runs out first; after that the items wait until no training request is
            // pending and the town's command queue is empty.
            --mRecoverWaitFrame;
        } else if (isActCmdEnd() && town.getActCmdCount() == 0) {
            useRecoveryItems();
        }
    } else if (mRecoverTrigger == RECOVER_WAIT && isActCmdEnd()) {
        // The shared state is cleared together with the busy mark, which opens all friends to taps
        // again.
        mRecoverTrigger = RECOVER_NONE;
        mRecoverCount = 0;
        mRecoverID = -1;
        mRecoverWaitFrame = 0;
        WaitingMark::waitOff();
        warn(isMoreFastFriendTraining() ? "MORE_FAST_FT_CHARGE" : "FAST_FT_MSG03", 1.5f, engine::Color3B::white());
    }
}

void FriendTrainingCtrl::update(float) {
    updateRecovery();
    if (mpSelecter) {
        if (mpSelecter->isBackPushed() || mpSelecter->isClosePushed()) {
            removeMenu();
        } else if (const int unit = mpSelecter->getPushedUnitID()) {
            // The tutorial hears of the closing before the training starts; setupFriendTraining()
            // then closes the selector itself.
            onCloseCallback();
            setupFriendTraining(unit);
            const PlayerInfo* player = GetCurrentPlayerInfo();
            // The same condition made setupFriendTraining() refuse the start, so the player gets a
            // dialog whose callback re-enters the town.
            if (mbMemberCard && player && !player->haveTomotoreMemberCard()) {
                CastleTownMain* scene = CastleTownMain::mpInstance;
                ErrorDialog::createForCurScene("DLT_MSG_castle_club_card_end", 0, scene,
                                               scene ? dialogbutton_selector(CastleTownMain::reentryDialogCallback)
                                                     : nullptr);
            }
        }
    }
    if (const PlayerInfo* player = GetCurrentPlayerInfo()) {
        if (player->getAssistPt() != mAssistPtSeen) {
            mAssistPtSeen = player->getAssistPt();
            updateCharaExclamationMark();
        }
        // Copying the record during the ignore window would undo the point that
        // setupFriendTraining() has just taken off.
        if (mFreAssCntUpdateIgnoreFrame < 1) mFriendAssistCount = player->getAssistPt();
    }
    // One controller counts for all. If each did, three friends would use up a window of 100
    // frames in about 34.
    if (mCtrlIndex == 0 && mFreAssCntUpdateIgnoreFrame > 0) --mFreAssCntUpdateIgnoreFrame;
    RemainGauge* gauge = getRemainGauge();
    if (gauge && mGaugeTotal > 0.f) {
        // Frames become milliseconds at 30 frames a second: with 150 in total and 30 elapsed, 120
        // remain, which gives 4000 ms and a ratio of 0.2.
        gauge->setRemain(static_cast<long long>(static_cast<int>(mGaugeTotal - mGaugeElapsed)) * 1000 / 30,
                         mGaugeElapsed / mGaugeTotal);
        mGaugeElapsed += 1.f;
        // A total of 0 marks the countdown as stopped, so this block is skipped until the next
        // training.
        if (mGaugeElapsed >= mGaugeTotal) mGaugeTotal = mGaugeElapsed = 0.f;
    }
}

bool FriendTrainingCtrl::setupFriendTraining(int unitID) {
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return false;
    // The card ended between the tap and the choice: no point is planned, and the friend is marked
    // as not available.
    if (mbMemberCard && !player->haveTomotoreMemberCard()) {
        removeMenu();
        setIsFriendTraining(false);
        return false;
    }
    mFreAssCntUpdateIgnoreFrame = isFastFriendTraining() ? mWaitFramesFast : mWaitFramesNormal;
    --mFriendAssistCount;
    if (RemainGauge* gauge = getRemainGauge()) {
        // A provisional length of 150 frames, which calcExp() replaces once the skit's characters
        // are known.
        mGaugeTotal = kGaugeFrames;
        mGaugeElapsed = 0.f;
        gauge->setVisible(true);
        gauge->setTitleStr(UIUtil::textOf("FRIEND_TRN_GAUGE_TITLE").c_str(), true);
    }
    // Set before calcExp(), which reads the chosen unit from this field rather than from a
    // parameter.
    mChosenUnitID = unitID;
    removeMenu();
    if (!player->doAssist()) {
        setGaugeVisible(false);
        Sound::SoundManager::playSE4UI_Ng();
        displayErr(1);
        return false;
    }
    // Reserves the point in the player's record before the request goes out, so that the next
    // doAssist() can take it into account.
    player->addAssistPtUsePlan(1);
    setIsFriendTraining(false);
    calcExp();
    Sound::SoundManager::playSE4UI_Decide();
    // Saved after the dispatch, so a refused start does not change the unit that fast training
    // takes next.
    saveLastSelectUnitID(unitID);
    return true;
}

void FriendTrainingCtrl::calcExp() {
    MainController& town = getController();
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player || !mpInfo) return;
    const UnitInfo* unit = player->mDeck.mUnits.getByUnitID(mChosenUnitID);
    const DataBase::MasterData* m = master();
    const bool hasLevel = unit && m && m->mMasterUnitLevelArray.getMasterUnitLevelWithUnitID(mChosenUnitID, unit->mLv) &&
                          m->mMasterUnitLevelArray.getMasterUnitLevelWithUnitID(mChosenUnitID, unit->mLv)->ultLevel > 0;
    // The outcome shown follows from parity, so the same friend and experience give the same bout:
    // user ID 1001 and 250 experience make 1251, hence 1. The ID is widened first so that the sum
    // does not overflow an int. A unit without a level record or with an ultLevel of 0 gets 0.
    const int outcome = hasLevel ? static_cast<int>((static_cast<int64_t>(mpInfo->mUserID) + unit->mExp) % 2) : 0;
    bool fullAssist = false;
    // Full assists are planned just like points: with 2 held and 1 planned this training takes the
    // second, and the next one is an ordinary assist.
    if (player->mAssistPtFullCount > player->mFullAssistPtUsePlan) {
        player->addFullAssistPtUsePlan(1);
        fullAssist = true;
    }
    if (tuning(631) != 0) {
        ActCmdAssistDispatch2 cmd(mpInfo->mUserID, mpInfo->mUnitID, mChosenUnitID, fullAssist);
        cmd.setCallback(this, actcmd_selector(FriendTrainingCtrl::actCmdCallback));
        town.addActCmd(cmd);
    } else {
        ActCmdAssistDispatch cmd(mpInfo->mUserID, mpInfo->mUnitID, mChosenUnitID);
        cmd.setCallback(this, actcmd_selector(FriendTrainingCtrl::actCmdCallback));
        town.addActCmd(cmd);
    }
    ExpBallCtrl* ball = ExpBallCtrl::create(town, mpInfo, mChosenUnitID, getAnmNodeTag(), getPosition());
    // Retained because the answer may arrive many frames later and actCmdCallback() still needs
    // the ball.
    engine::safeAssign(mpExpBall, ball);
    int ballTag = 0;
    if (ball) {
        // The ball and its bubble need tags of their own: the skit is given the ball's tag, and
        // the ball that of its bubble.
        ballTag = town.getChrNodeTag();
        ball->setTag(ballTag);
        if (AEAnm::AnmNode* bubble = AEAnm::AnmNode::createUnit("UI_CST", "BT_exp")) {
            const int childTag = town.getChrNodeTag();
            bubble->setTag(childTag);
            bubble->setVisible(true);
            ball->addChild(bubble, kBallZ);
            ball->setTouchRect(getTouchRect());
            ball->setAnmNodeTag(childTag);
        }
        ball->setPosition(getPosition() + engine::Point(100.f, 0.f));
        town.addNodeToFieldLayer(ball, kBallZ);
        town.addExpBallNodeTag(ballTag);
        // The ball enters the field hidden and closed to taps, since the bout has yet to be played
        // and the answer has yet to come.
        ball->setTouchable(false);
        ball->setVisible(false);
        ball->setFriendTrnCtrl(this);
        ball->setCtrlIndex(mCtrlIndex);
        if (fullAssist) ball->setFullAssistFlag(true);
    }
    SkitExe* skit = SkitExe::create(town);
    // Without a skit the gauge keeps the provisional length; the request has already been queued.
    if (!skit) return;
    skit->addTargetTag(getAnmNodeTag());
    skit->setMyUnitTag(getAnmNodeTag());
    skit->setMyUnitID(mChosenUnitID);
    skit->setCenterPos(getPosition());
    skit->setExpBallCtrlTag(ballTag);
    skit->setFriendTrainingResult(outcome);
    skit->setFriendTrnCtrlIndex(mCtrlIndex);
    skit->setFriendUnitID(mpInfo->mUnitID);
    skit->setup(CHARA_DIRECTION_FRIEND_TRAINING);
    // A skit that ended during its setup is not put on the field, but its tags are still read for
    // the gauge below.
    if (!skit->hasEnded()) town.addNodeToFieldLayer(skit, -1);
    std::vector<int> tags = skit->getTargetTags();
    if (skit->getSummonedTag() > 0) tags.push_back(skit->getSummonedTag());
    // The slowest attacker sets the pace: 1.5 s over 3 bouts gives (4.5 + 2.25) * 30 = 202.5
    // frames.
    mGaugeTotal = presentationFrames(longestAttackSec(town, tags), getTomotoreAnimCount());
    mGaugeElapsed = 0.f;
}

void FriendTrainingCtrl::actCmdCallback(const Json::Value& answer) {
    DispatchResult result;
    // An answer without results leaves the ball untouched, so its receive flag is not set.
    if (!readDispatchAnswer(answer, result) || !mpExpBall) return;
    mpExpBall->setResultFlag(result.resultFlg);
    mpExpBall->setResultExp(result.resultExp);
    mpExpBall->setRawResultExp(result.rawResultExp);
    mpExpBall->setFriendCastleLv(result.castleLv);
    // The member effect is flagged if the server sent one and the card was held at the tap; either
    // alone is not enough.
    mpExpBall->setMemberFlag(result.hasMembersEffect && mbMemberCard);
    if (result.hasMembersEffect) mpExpBall->setExpRatioForMember(result.membersEffect);
    mpExpBall->setResultList(result.results);
    // Set last, so that the ball is not marked as answered before all its results are in place.
    mpExpBall->setReceiveResultFlag(true);
}

}  // namespace CslTown
