/*
 * Runs one craft of castle equipment on the vault's record, from the request to start it to the
 * new piece standing in the town. tryMakeBugu collects the refusals and calls startMake, which
 * writes the piece, end time, state and build flag into the record; isMaking, refresh and update
 * read the craft back from there, so one begun in an earlier visit carries on. endGrowth closes it
 * in a fixed order: the piece goes to the player while its ID is still in the record, then the
 * record is cleared, then the town is redrawn.
 */
#include "CastleTown/growth/BuguCastleMakeCtrl.h"

#include <algorithm>

#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/LabGrowCtrls.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/TownGround.h"
#include "CastleTown/growth/ActCmdBldgLvUp.h"
#include "CastleTown/growth/BuguCastleActCmds.h"
#include "CastleTown/ui/RemainGauge.h"
#include "CastleTown/ui/ResBatch.h"
#include "CastleTown/ui/UIRampartFinishDialog.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/ErrorDialog.h"
#include "Skit/SkitManager.h"
#include "Util/Sound/SoundManager.h"

namespace CslTown {

namespace {

constexpr float kWarningSeconds = 2.0f;
const engine::Color3B kWarningColour(255, 24, 24);

const DataBase::MasterData& master() { return *DataBase::MasterData::sharedMasterData(); }

// The check, the payment and the warning each build their batch here, so the costs tested, taken
// and reported come from the same two fields of the piece.
ResBatch batchOf(const DataBase::MasterBuguCastle& piece) {
    ResBatch batch;
    batch.setResUnit(piece.unitType, piece.keen);
    batch.setResUnit(piece.unitType2, piece.keen2);
    return batch;
}

}  // namespace

BuguCastleMakeCtrl::~BuguCastleMakeCtrl() { engine::safeRelease(mpCompleteDialog); }

// The refresh picks up a craft the record already holds, so its gauge has a title and progress
// before the first update.
bool BuguCastleMakeCtrl::init() {
    if (!RecordGrowCtrlOf::init()) return false;
    scheduleUpdate();
    refresh(now().getPastMsec());
    return true;
}

const DataBase::MasterBuguCastle* BuguCastleMakeCtrl::pieceOf(int buguID) const {
    return master().mMasterBuguCastleArray.getMasterBuguCastleWithID(buguID, true);
}

// A craft whose record holds no positive piece ID also answers 0, before any look into the master
// table.
int BuguCastleMakeCtrl::getMakingType() const {
    if (!isMaking() || getRecord()->mBuguCastleID <= 0) return 0;
    return pieceOf(getRecord()->mBuguCastleID)->type;
}

std::string BuguCastleMakeCtrl::getEndImmDialogMsg() const {
    return UIUtil::textOf(pieceOf(getRecord()->mBuguCastleID)->nameTID.c_str());
}

// This class's own two wordings come first and the base class words the rest. The ruby refusal is
// compared as a plain int because its number is a constant of this class.
std::string BuguCastleMakeCtrl::getErrStr(EGrowErr err) const {
    if (err == GROW_ERR_MAKE_NO_NEXT) return textOf("WARN_NO_MAKE_BUGU");
    if (static_cast<int>(err) == kErrLessRuby) return textOf("WARN_LESS_RUBY_BASIC");
    return GrowCtrlBase::getErrStr(err);
}

// Both the scheduling in startMake and the cancelling in endGrowth go through this mapping, so an
// early finish cancels the very notification its start had set. A type outside the three gives 0.
ENotificationID BuguCastleMakeCtrl::notificationOf(int type) {
    switch (type) {
    case DataBase::MasterBuguCastle::EType_CenterWall: return NOTIFICATION_ID_BUGU_CASTLE_WALL_C_END;
    case DataBase::MasterBuguCastle::EType_SideWall: return NOTIFICATION_ID_BUGU_CASTLE_WALL_S_END;
    case DataBase::MasterBuguCastle::EType_Cannon: return NOTIFICATION_ID_BUGU_CASTLE_CANNON_END;
    default: return static_cast<ENotificationID>(0);
    }
}

void BuguCastleMakeCtrl::refresh(int64_t nowMsec) {
    if (!isMaking()) return;
    const DataBase::MasterBuguCastle* piece = pieceOf(getRecord()->mBuguCastleID);
    // Both spans are in milliseconds. A piece of 90 minutes with 30 minutes to go passes 1,800,000
    // remaining and 5,400,000 as its full length, so a craft resumed halfway is timed from its
    // stored end, not from the moment of loading.
    setTiming(nowMsec, getRecord()->mBuguCastleEndTime.getPastMsec() - nowMsec, minutesInSec(piece->minutes) * 1000);
    // A piece of no length is done at once.
    updateProgress();
    if (RemainGauge* gauge = getRemainGauge()) {
        gauge->setVisible(true);
        gauge->setTitleStr(UIUtil::textOf(piece->nameTID.c_str()).c_str(), true);
    }
}

void BuguCastleMakeCtrl::update(float) {
    if (!isMaking()) return;
    const int64_t remain = updateProgress();
    if (RemainGauge* gauge = getRemainGauge()) {
        // Brings the gauge back if something else has hidden it while the craft runs.
        if (!gauge->isVisible()) gauge->setVisible(true);
        gauge->setTitleStr(UIUtil::textOf(pieceOf(getRecord()->mBuguCastleID)->nameTID.c_str()).c_str(), false);
        gauge->setRemain(remain, getProgress());
    }
}

// A tap counts once progress has reached 1 and then ends the craft with the plain receipt; before
// that it returns false and changes nothing.
bool BuguCastleMakeCtrl::touched() {
    if (!isMaking() || getProgress() < 1.f) return false;
    endGrowth(false);
    Sound::SoundManager::playSE4UI_Ok();
    return true;
}

// Keeps the first refusal found: a busy slot, an ID below 1, then castle level and costs, then the
// length. The ID is tested before checkErr because that looks the piece up and reads its fields.
// -1 stands for a failure that has no refusal kind of its own.
int BuguCastleMakeCtrl::tryMakeBugu(int buguID, bool payWithRubies) {
    int kind = 0;
    // One work slot: whatever job of the vault holds it, nothing else starts.
    if (isMaking() || getRecord()->isBuild()) kind = GROW_ERR_MAKE_NOT_END;
    else if (buguID < 1) kind = GROW_ERR_MAKE_NO_NEXT;
    else kind = checkErr(buguID, payWithRubies);
    // A length from the masters that the end time cannot hold never starts.
    if (kind == 0 && !isHoldableLength(now(), pieceOf(buguID)->minutes)) kind = -1;
    // startMake changes the record and sends requests, so it comes last and runs only when nothing
    // has refused.
    if (kind == 0 && !startMake(buguID, payWithRubies)) kind = -1;
    if (kind != 0) {
        displayErr(kind, buguID);
        Sound::SoundManager::playSE4UI_Ng();
        return kind;
    }
    runSkit(pieceOf(buguID)->type, SKIT_START);
    Sound::SoundManager::playSE4UI_Ok();
    return 0;
}

// The castle level is tested before the costs, so a player short of both is told about the level.
// Without a player the answer is the level refusal too. costErr is given this class's ruby code to
// answer with.
int BuguCastleMakeCtrl::checkErr(int buguID, bool pay) const {
    const DataBase::MasterBuguCastle* piece = pieceOf(buguID);
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player || player->getCastleLevel() < piece->cslLv) return GROW_ERR_LESS_CSL_LV;
    ResBatch batch = batchOf(*piece);
    return LabJobCtrl::costErr(batch, pay, kErrLessRuby);
}

bool BuguCastleMakeCtrl::startMake(int buguID, bool pay) {
    // A missing piece returns here, before anything in the record has changed.
    const DataBase::MasterBuguCastle* piece = master().mMasterBuguCastleArray.getMasterBuguCastleWithID(buguID, false);
    if (!piece) return false;
    VaultInfo* vault = getRecord();
    Util::DateTime end;
    end.setPastMsec(now().getPastMsec() + minutesInSec(piece->minutes) * 1000);
    // These fields must be set before the refresh below: it returns at once unless the record says
    // a craft is running, and it takes the piece and the end time from there.
    vault->mBuguCastleID = buguID;
    vault->mBuguCastleEndTime = end;
    vault->mVaultState = VaultInfo::STATE_MAKE_BUGU_CASTLE;
    vault->mIsBuild = 1;
    refresh(now().getPastMsec());
    ResBatch batch = batchOf(*piece);
    MainController& town = getController();
    // Queued ahead of the create request, so the purchases of what is missing stand before the
    // craft that uses them.
    if (pay) batch.addShortageResCmd(town);
    ActCmdMakeBuguCastle cmd(vault->getID(), buguID, pay);
    cmd.setCallback(this, actcmd_selector(BuguCastleMakeCtrl::sendCallback));
    town.addActCmd(cmd);
    town.sendActCmdForce();
    // Taken off after the purchases were queued: done earlier, it would change the stock that the
    // shortage is measured against.
    batch.decrease(pay);
    const int64_t seconds = minutesInSec(piece->minutes);
    NotificationCtrl::schedule(notificationOf(piece->type), notificationSecOf(seconds));
    return true;
}

// Two of the refusals, the short costs, have a number to fill in; the others return their text as
// it is, and kind 0 returns an empty string, which displayErr does not show.
std::string BuguCastleMakeCtrl::errText(int kind, int buguID) const {
    if (kind == 0) return std::string();
    const std::string text = getErrStr(static_cast<EGrowErr>(kind));
    if (kind != GROW_ERR_LESS_KEEN && kind != GROW_ERR_LESS_FOOD) return text;
    // The shortfall of whichever cost is short, as the laboratory's crafts tell it.
    ResBatch batch = batchOf(*pieceOf(buguID));
    // Called for the error list it leaves in the batch, which the loop reads; its answer is not
    // used. If a cost of 500 meets a stock of 320, the entry's shortage of 180 goes into the text.
    batch.isShortage(true);
    int missing = 0;
    for (const ResBatchError& e : batch.getErrors())
        if (e.code == kind) missing = e.shortage;
    return UIUtil::formatText(text, {missing});
}

void BuguCastleMakeCtrl::displayErr(int kind, int buguID) const {
    const std::string text = errText(kind, buguID);
    if (!text.empty()) getController().setWarningText(text.c_str(), kWarningSeconds, kWarningColour);
}

bool BuguCastleMakeCtrl::endGrowth(bool immediately, engine::Ref* target, SEL_ActCmdCallback callback) {
    if (!isMaking()) return false;
    VaultInfo* vault = getRecord();
    // Looked up while the record still has the ID, which is cleared a few lines below. The dialog,
    // chime, notification, redraw and skit depend on this record and are passed over when it is
    // null.
    const DataBase::MasterBuguCastle* piece =
        master().mMasterBuguCastleArray.getMasterBuguCastleWithID(vault->mBuguCastleID, false);
    // Must run before the record is cleared, since it reads the piece's ID from there and would
    // return without giving or sending anything for an ID of 0.
    unlockBugu(immediately, target, callback);
    vault->mBuguCastleID = 0;
    vault->mVaultState = 0;
    vault->mIsBuild = 0;
    MainController& town = getController();
    if (getLebelTag() != 0)
        if (engine::Node* label = town.getNodeByTag<engine::Node>(getLebelTag())) label->setVisible(false);
    if (piece) {
        // Held: the notice removes itself from the town once closed.
        if (UIRemodelFinishDialog* dialog = UIRemodelFinishDialog::create()) {
            // The member keeps a reference of its own, so getCompleteDialog can still ask the
            // notice for its parent after it has closed. A notice held from an earlier craft is
            // let go here.
            engine::safeAssign(mpCompleteDialog, dialog);
            dialog->openUI(piece->id, town.getGUILayer());
        }
        if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) sound->playSE("SE_CHIME", 1.0f, 0.f);
    }
    if (RemainGauge* gauge = getRemainGauge()) gauge->setVisible(false);
    // A craft finished early still has its notification pending, and it would otherwise announce a
    // piece the player already has.
    if (piece) NotificationCtrl::cancel(notificationOf(piece->type));
    town.refreshFieldBadge();
    // Comes after unlockBugu, because it marks the piece as worn on the player's own entry, which
    // has to exist by then.
    reformCastleTown(piece);
    if (piece) runSkit(piece->type, SKIT_END);
    return true;
}

// Gives the piece to the player locally by merging a small JSON record into the user data, then
// sends the matching request without waiting for an answer. An ID below 1 does neither.
void BuguCastleMakeCtrl::unlockBugu(bool immediately, engine::Ref* target, SEL_ActCmdCallback callback) {
    const int id = getRecord()->mBuguCastleID;
    if (id < 1) return;
    Json::Value info(Json::objectValue);
    Json::Value piece(Json::objectValue);
    piece["buguID"] = id;
    piece["type"] = pieceOf(id)->type;
    // Reading a missing key creates a null value, and append turns that into an array, so the list
    // needs no setup.
    info["buguCastle"].append(piece);
    UpdateCurrentUserWithJson(info);
    if (PlayerInfo* player = GetCurrentPlayerInfo())
        if (BuguCastleInfo* owned = player->getBuguCastleInfo(id)) owned->initWithSaveData();
    // A target and a callback are needed together; if either is missing, the answer goes to this
    // controller's own sendCallback.
    if (!target || !callback) {
        target = this;
        callback = actcmd_selector(BuguCastleMakeCtrl::sendCallback);
    }
    MainController& town = getController();
    if (immediately) {
        ActCmdEdVaultLvUpImmediately cmd(getInfoID());
        cmd.setCallback(target, callback);
        town.addActCmd(cmd);
    } else {
        ActCmdUnlockBuguCastle cmd(getInfoID());
        cmd.setCallback(target, callback);
        town.addActCmd(cmd);
    }
    town.sendActCmdForce();
}

// 17007 and 17012 both belong to the range. 17013 would count only if HTTPDataMediator calls it
// fatal, and 0 is kept from that question, so it never counts.
bool BuguCastleMakeCtrl::isOutOfStepCode(int code) {
    return code == 10020 || (code >= 17007 && code <= 17012) ||
           (code != 0 && HTTPDataMediator::isFatalPhpErrCode(code));
}

void BuguCastleMakeCtrl::sendCallback(const Json::Value&) {
    // The code comes from the manager's last error; the answer passed in is not read.
    const int code = ActCmdMgr::msLastErr;
    if (!isOutOfStepCode(code)) return;
    ErrorDialog::createForCurScene("DLT_ERR_CONNECT", code, CastleTownMain::mpInstance,
                                   dialogbutton_selector(CastleTownMain::reentryDialogCallback));
}

void BuguCastleMakeCtrl::reformCastleTown(const DataBase::MasterBuguCastle* record) {
    if (!record || record->type == 0) return;
    if (PlayerInfo* player = GetCurrentPlayerInfo()) {
        // Takes off the piece of this type worn so far and stops at the first one found. The
        // player's entries give no type here, so it is looked up by ID. This has to come before
        // the new piece is put on, or the loop could take that one off again.
        for (BuguCastleInfo* owned : player->mBuguCastles) {
            if (owned->mEquip < 1) continue;
            const auto* own = master().mMasterBuguCastleArray.getMasterBuguCastleWithID(owned->mBuguID, false);
            if (!own || own->type != record->type) continue;
            owned->mEquip = 0;
            break;
        }
        if (BuguCastleInfo* piece = player->getBuguCastleInfo(record->id)) {
            piece->mEquip = 1;
            piece->initWithSaveData();
        }
    }
    MainController& town = getController();
    switch (record->type) {
    case DataBase::MasterBuguCastle::EType_CenterWall:
        // A centre wall piece also rebuilds the side walls: two types with indexes 0 and 1 make
        // four rebuilds, done before the piece's look is applied.
        for (EBuildingType wall : {BUILDING_TYPE_SIDE_WALL, BUILDING_TYPE_CENTER_WALL})
            for (int index : {0, 1}) town.reformBuilding(wall, index);
        reformWallAndGroundByBuguCastleID(town, false, true, false, record->id, 0, true);
        break;
    case DataBase::MasterBuguCastle::EType_SideWall:
        reformWallAndGroundByBuguCastleID(town, false, false, true, 0, record->id, true);
        break;
    case DataBase::MasterBuguCastle::EType_Cannon: reformCannon2(town, record->id, true); break;
    default: break;
    }
}

void BuguCastleMakeCtrl::runSkit(int type, ESkitType skitType) {
    MainController* town = MainController::mpInstance;
    if (!town) return;
    // Each row is a stage and holds up to two skits, with -1 for an empty place. Types 1 and 2
    // share the wall table: a finished wall reads row 2 and runs 108 and 109, while a finished
    // cannon runs 104 alone.
    static const int kWall[3][2] = {{105, 106}, {107, -1}, {108, 109}};
    static const int kCannon[3][2] = {{102, -1}, {103, -1}, {104, -1}};
    const int (*table)[2] = type == 1 || type == 2 ? kWall : type == 3 ? kCannon : nullptr;
    if (!table || skitType < SKIT_START || skitType > SKIT_END) return;
    for (int skit : table[skitType])
        if (skit >= 0) town->getSkitManager().runSkit(skit);
}

// A notice without a parent has left the screen, even though the reference held here keeps it in
// memory.
UIRemodelFinishDialog* BuguCastleMakeCtrl::getCompleteDialog() const {
    return mpCompleteDialog && mpCompleteDialog->getParent() ? mpCompleteDialog : nullptr;
}

// The parent is dealt with before the reference is given up, because this may be the last one and
// the notice could be gone afterwards.
void BuguCastleMakeCtrl::closeCompleteDialog() {
    if (!mpCompleteDialog) return;
    if (mpCompleteDialog->getParent()) mpCompleteDialog->removeFromParent();
    engine::safeRelease(mpCompleteDialog);
}

}  // namespace CslTown
