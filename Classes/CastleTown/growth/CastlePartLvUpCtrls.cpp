/*
 * Runs the level-ups of the cannon and the two wall kinds as jobs written into one shared vault
 * record. A start passes the busy check before the base class takes over, and startLvUp then fills
 * in the end time, vault state and build flag. The record of the current level gives cost and
 * duration, while the record of the level reached gives the castle equipment piece. When a job
 * ends, doEndLvUp first lets the base finish it, then wears the piece, rebuilds the part on the
 * field, clears the labels and opens the finish dialog. The walls share one base class and differ
 * through traits() and a few overrides.
 */
#include "CastleTown/growth/CastlePartLvUpCtrls.h"

#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterBuguCastle.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/TownGround.h"
#include "CastleTown/growth/ActCmdBldgLvUp.h"
#include "Util/Sound/SoundManager.h"

namespace CslTown {

namespace {

// The largest 32-bit int, returned as cost or duration when the level has no record. It keeps a
// missing record apart from a record whose need is really 0.
constexpr int kNoRecord = 2147483647;

const DataBase::MasterData& master() { return *DataBase::MasterData::sharedMasterData(); }

// Copies the columns that the cannon and wall tables have in common. The piece's column is passed
// as a member pointer because its name differs by part. A null record gives the default level,
// with exists false and every number 0.
template <class Record>
CastlePartLevel levelOf(const Record* record, int Record::*equipField) {
    CastlePartLevel level;
    if (!record) return level;
    level.exists = true;
    level.money = record->money;
    level.food = record->food;
    level.unitType = record->unitType;
    level.prime = record->prime;
    level.unitType2 = record->unitType2;
    level.prime2 = record->prime2;
    level.endTime = record->endTime;
    level.buguCastleID = record->*equipField;
    return level;
}

CastlePartLevel cannonLevel(int lv) {
    return levelOf(master().mMasterCannonArray.getRecord(lv, false), &DataBase::MasterCannon::cannonBguCslID);
}

// Both wall kinds read the same table, so at equal levels they cost the same and take equally
// long. Only the column of the piece depends on the centre flag.
CastlePartLevel wallLevel(int lv, bool centre) {
    return levelOf(master().mMasterWallArray.getRecord(lv, false),
                   centre ? &DataBase::MasterWall::centerBguCslID : &DataBase::MasterWall::sideBguCslID);
}

// Reads one level field of the player's castle information, or 1 while there is no current player.
int castleInfoLevel(int CastleInfo::*field) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player ? player->mCastleInfo.*field : 1;
}

// {"vault": [{"id", "isBuild": 0, "vaultState": 0}], "castleInfo": {key: L + 1}} and,
// when the next level gives a piece the player lacks while the feature is open,
// "buguCastle" with it.
void partEndJson(Json::Value& json, const VaultInfo& vault, const char* castleKey, int level,
                 const CastlePartLevel& next, int itemType, bool featureOpen) {
    Json::Value entry(Json::objectValue);
    entry["id"] = vault.getID();
    entry["isBuild"] = 0;
    entry["vaultState"] = 0;
    json["vault"] = Json::Value(Json::arrayValue);
    json["vault"].append(entry);
    json["castleInfo"] = Json::Value(Json::objectValue);
    json["castleInfo"][castleKey] = level + 1;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    // The vault and castleInfo entries are already written here, so leaving early only omits the
    // piece. A piece the player owns is not listed a second time.
    if (!featureOpen || !next.exists || next.buguCastleID <= 0 || !player ||
        player->getBuguCastleInfo(next.buguCastleID))
        return;
    Json::Value piece(Json::objectValue);
    piece["buguID"] = next.buguCastleID;
    piece["type"] = itemType;
    json["buguCastle"] = Json::Value(Json::arrayValue);
    json["buguCastle"].append(piece);
}

// The worn piece of the type comes off and the level's piece, when owned, goes on.
void wearPiece(int itemType, int buguCastleID) {
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return;
    // The old piece must come off before the new one goes on. If both are the same piece, its flag
    // goes to 0 and back to 1; in the reverse order it would end up not worn.
    if (BuguCastleInfo* worn = player->mBuguCastles.getEquipBuguCastleInfo(itemType)) worn->mEquip = 0;
    if (BuguCastleInfo* piece = player->getBuguCastleInfo(buguCastleID)) {
        piece->mEquip = 1;
        piece->initWithSaveData();
    }
}

// Stands in for the end sound that the controllers silence with an empty playGrowEndSE. Without a
// sound manager nothing is played.
void playChime() {
    if (Sound::SoundManager* sound = Singleton<Sound::SoundManager>::mpInstance) sound->playSE("SE_CHIME", 1.f, 0.f);
}

}  // namespace

bool canChangeCastleEquipNow() {
    const auto& values = master().mMasterValueArray;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    // A minimum of 0 or less closes the feature instead of opening it to every castle. With a
    // minimum of 10, a castle of level 10 passes and one of level 9 does not.
    const int minLevel = values.getRecordValueByID(585, true);
    return values.getRecordValueByID(584, true) == 1 && minLevel > 0 && player &&
           player->getCastleLevel() >= minLevel;
}

// Callers build the batch anew from the current level each time. Checking, buying the shortage and
// taking the cost therefore agree only while the level stays the same between them.
ResBatch castlePartCost(const CastlePartLevel& level) {
    ResBatch cost;
    cost.setResUnit(level.unitType, level.prime);
    cost.setResUnit(level.unitType2, level.prime2);
    return cost;
}

// The batch is taken by reference because check() has to run before its errors are read. With
// errors 1 then 3, the result is 1 without rubies and 3 with them; a first error of 7 gives -1.
int castlePartCostErr(ResBatch& cost, bool withRuby) {
    cost.check();
    for (const ResBatchError& error : cost.getErrors()) {
        if (withRuby && (error.code == 1 || error.code == 2)) continue;
        return error.code >= 1 && error.code <= 4 ? error.code : -1;
    }
    return 0;
}

// A null vault counts as free here.
int refuseWhileVaultBusy(BldgLvUpCtrl& job, const VaultInfo* vault) { return job.refuseWhileBusy(vault && vault->isBuild()); }

// --- the cannon ----------------------------------------------------------------------------------

bool CannonLvUpCtrl::init(VaultInfo* vault) {
    mpVault = vault;
    // The qualified call is needed: a plain init on the base pointer would reach this class's
    // override, which casts back to VaultInfo and calls this method again without end.
    return BldgLvUpCtrl::init(static_cast<BldgInfoBase*>(vault));
}

int CannonLvUpCtrl::getLevel() const { return castleInfoLevel(&CastleInfo::mCannonLv); }

// Raising the cannon from level L is priced by record L, not L + 1: going from 4 to 5 reads record
// 4.
int CannonLvUpCtrl::getNeedKeen() const {
    const CastlePartLevel level = cannonLevel(getLevel());
    return level.exists ? level.money : kNoRecord;
}

int CannonLvUpCtrl::getNeedFood() const {
    const CastlePartLevel level = cannonLevel(getLevel());
    return level.exists ? level.food : kNoRecord;
}

int CannonLvUpCtrl::getEndTimeMinute() const {
    const CastlePartLevel level = cannonLevel(getLevel());
    return level.exists ? level.endTime : kNoRecord;
}

int CannonLvUpCtrl::checkErr(bool withRuby) {
    ResBatch cost = castlePartCost(cannonLevel(getLevel()));
    return castlePartCostErr(cost, withRuby);
}

void CannonLvUpCtrl::subtractResources(bool withRuby) { castlePartCost(cannonLevel(getLevel())).decrease(withRuby); }

int CannonLvUpCtrl::tryStartLvUp(bool withRuby) {
    if (const int busy = refuseWhileVaultBusy(*this, mpVault)) return busy;
    return BldgLvUpCtrl::tryStartLvUp(withRuby);
}

bool CannonLvUpCtrl::startLvUp(bool withRuby) {
    // The vault record is filled in before startSteps, so the steps already find the job marked as
    // running with its end time set.
    mpVault->mCannonLvUpEndTime = endTimeInWholeSeconds(now(), getEndTimeMinute());
    mpVault->mVaultState = VaultInfo::STATE_CANNON_LV_UP;
    mpVault->mIsBuild = 1;
    startSteps(withRuby, true);
    return true;
}

void CannonLvUpCtrl::addStartLvUpActCmd(bool withRuby) {
    // What is bought with rubies travels ahead of the level-up that spends it.
    if (withRuby) castlePartCost(cannonLevel(getLevel())).addShortageResCmd(getController());
    getController().addActCmd(ActCmdStCannonLvUp(mpVault->getID()));
}

void CannonLvUpCtrl::addEndLvUpActCmd(bool immediately) {
    // Finishing at once uses one request for the cannon and both walls, naming only the vault. The
    // ordinary end has a request of its own for each part.
    if (immediately) getController().addActCmd(ActCmdEdVaultLvUpImmediately(mpVault->getID()));
    else getController().addActCmd(ActCmdEdCannonLvUp(mpVault->getID()));
}

void CannonLvUpCtrl::setupPlayerInfoJson(Json::Value& json) {
    // Describes the state after the level-up, hence the record of level + 1. If that record does
    // not exist, no piece is added, but the raised level is still written.
    const int level = getLevel();
    partEndJson(json, *mpVault, "cannonLv", level, cannonLevel(level + 1), DataBase::MasterBuguCastle::EType_Cannon,
                canChangeCastleEquip());
}

void CannonLvUpCtrl::doEndLvUp(bool immediately) {
    if (!isBuilding()) return;
    endLvUp(immediately);
    // The level is read again after endLvUp, without the + 1 of setupPlayerInfoJson, so this
    // lookup relies on the base having raised it by then. Moving it above endLvUp would fetch the
    // previous level's piece.
    const CastlePartLevel level = cannonLevel(getLevel());
    if (level.exists && level.buguCastleID > 0) {
        if (canChangeCastleEquip()) wearPiece(DataBase::MasterBuguCastle::EType_Cannon, level.buguCastleID);
        // The field shows the level's cannon whether or not the piece was put on.
        reformCannon2(getController(), level.buguCastleID, true);
    }
    // Tag 0 means no label was set, and the node may also be gone from the town, so both are
    // checked.
    if (getLebelTag() != 0)
        if (engine::Node* label = getController().getNodeByTag<engine::Node>(getLebelTag())) label->setVisible(false);
    hideRemain();
    runSkit(false);
    // The number selects the part in the dialog: 2 is the cannon, while the walls pass 0 for the
    // centre and 1 for the sides through their traits.
    getController().openRampartFinishDialog(2);
    playChime();
}

// --- the walls -----------------------------------------------------------------------------------

bool WallLvUpCtrlBase::init(VaultInfo* vault) {
    mpVault = vault;
    return BldgLvUpCtrl::init(static_cast<BldgInfoBase*>(vault));
}

namespace {
// Tells the shared wall code which piece column to read.
bool isCentre(const WallLvUpCtrlBase& wall) { return wall.getBuildingType() == BUILDING_TYPE_CENTER_WALL; }
}  // namespace

int WallLvUpCtrlBase::getNeedKeen() const {
    const CastlePartLevel level = wallLevel(getWallLevel(), isCentre(*this));
    return level.exists ? level.money : kNoRecord;
}

int WallLvUpCtrlBase::getNeedFood() const {
    const CastlePartLevel level = wallLevel(getWallLevel(), isCentre(*this));
    return level.exists ? level.food : kNoRecord;
}

int WallLvUpCtrlBase::getEndTimeMinute() const {
    const CastlePartLevel level = wallLevel(getWallLevel(), isCentre(*this));
    return level.exists ? level.endTime : kNoRecord;
}

int WallLvUpCtrlBase::checkErr(bool withRuby) {
    ResBatch cost = castlePartCost(wallLevel(getWallLevel(), isCentre(*this)));
    return castlePartCostErr(cost, withRuby);
}

void WallLvUpCtrlBase::subtractResources(bool withRuby) {
    castlePartCost(wallLevel(getWallLevel(), isCentre(*this))).decrease(withRuby);
}

int WallLvUpCtrlBase::tryStartLvUp(bool withRuby) {
    if (const int busy = refuseWhileVaultBusy(*this, mpVault)) return busy;
    return BldgLvUpCtrl::tryStartLvUp(withRuby);
}

bool WallLvUpCtrlBase::startLvUp(bool withRuby) {
    // The walls' end time is kept exactly, milliseconds and all; in 64 bits, as
    // a long level's milliseconds do not fit an int.
    Util::DateTime end;
    // An int would hold 35791 minutes (2147460000 ms) but not 35792 (2147520000 ms), so the cast
    // has to come before the multiplication.
    end.setPastMsec(now().getPastMsec() + static_cast<int64_t>(getEndTimeMinute()) * 60000);
    mpVault->mWallLvUpEndTime = end;
    mpVault->mVaultState = traits().vaultState;
    mpVault->mIsBuild = 1;
    startSteps(withRuby, true);
    return true;
}

void WallLvUpCtrlBase::addStartLvUpActCmd(bool withRuby) {
    // Purchases are queued before the start request here too; queueStartCmd then adds the request
    // of the particular wall.
    if (withRuby) castlePartCost(wallLevel(getWallLevel(), isCentre(*this))).addShortageResCmd(getController());
    queueStartCmd();
}

void WallLvUpCtrlBase::setupPlayerInfoJson(Json::Value& json) {
    const int level = getWallLevel();
    partEndJson(json, *mpVault, traits().castleInfoKey, level, wallLevel(level + 1, isCentre(*this)),
                traits().itemType, canChangeCastleEquip());
}

void WallLvUpCtrlBase::doEndLvUp(bool immediately) {
    if (!isBuilding()) return;
    endLvUp(immediately);
    const CastlePartLevel level = wallLevel(getWallLevel(), isCentre(*this));
    const int piece = level.buguCastleID;
    if (level.exists && piece > 0) {
        // The equipment feature decides only whether the piece is worn. The walls are rebuilt with
        // it in both cases.
        if (canChangeCastleEquip()) wearPiece(traits().itemType, piece);
        reformWalls(piece);
    }
    if (getLebelTag() != 0)
        if (engine::Node* label = getController().getNodeByTag<engine::Node>(getLebelTag())) label->setVisible(false);
    hideRemain();
    runSkit(false);
    getController().openRampartFinishDialog(traits().finishKind);
    playChime();
}

int CenterWallLvUpCtrl::getWallLevel() const { return castleInfoLevel(&CastleInfo::mCenterWallLv); }

// The static is built once and lives on, so the returned reference stays valid for callers.
const WallLvUpCtrlBase::Traits& CenterWallLvUpCtrl::traits() const {
    static const Traits kTraits{VaultInfo::STATE_CENTER_WALL_LV_UP, "centerWallLv",
                                DataBase::MasterBuguCastle::EType_CenterWall, 0};
    return kTraits;
}

void CenterWallLvUpCtrl::queueStartCmd() { getController().addActCmd(ActCmdStCenterWallLvUp(getVault()->getID())); }

void CenterWallLvUpCtrl::addEndLvUpActCmd(bool immediately) {
    if (immediately) getController().addActCmd(ActCmdEdVaultLvUpImmediately(getVault()->getID()));
    else getController().addActCmd(ActCmdEdCenterWallLvUp(getVault()->getID()));
}

void CenterWallLvUpCtrl::reformWalls(int buguCastleID) {
    MainController& town = getController();
    // Rebuilds both wall kinds, at index 0 and 1 each, before the centre piece is applied: four
    // calls in all, although only the centre wall gained a level.
    for (EBuildingType wall : {BUILDING_TYPE_SIDE_WALL, BUILDING_TYPE_CENTER_WALL})
        for (int index : {0, 1}) town.reformBuilding(wall, index);
    reformWallAndGroundByBuguCastleID(town, false, true, false, buguCastleID, 0, true);
}

int SideWallLvUpCtrl::getWallLevel() const { return castleInfoLevel(&CastleInfo::mSideWallLv); }

const WallLvUpCtrlBase::Traits& SideWallLvUpCtrl::traits() const {
    static const Traits kTraits{VaultInfo::STATE_SIDE_WALL_LV_UP, "sideWallLv",
                                DataBase::MasterBuguCastle::EType_SideWall, 1};
    return kTraits;
}

void SideWallLvUpCtrl::queueStartCmd() { getController().addActCmd(ActCmdStSideWallLvUp(getVault()->getID())); }

void SideWallLvUpCtrl::addEndLvUpActCmd(bool immediately) {
    if (immediately) getController().addActCmd(ActCmdEdVaultLvUpImmediately(getVault()->getID()));
    else getController().addActCmd(ActCmdEdSideWallLvUp(getVault()->getID()));
}

void SideWallLvUpCtrl::reformWalls(int buguCastleID) {
    // Mirrors the centre wall's call: the side flag is set instead of the centre flag, and the
    // piece goes in the second ID position with 0 in the first. No single buildings are reformed
    // beforehand.
    reformWallAndGroundByBuguCastleID(getController(), false, false, true, 0, buguCastleID, true);
}

}  // namespace CslTown
