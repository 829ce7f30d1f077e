#include "CastleTown/BldgLvUpCtrl.h"

#include "CastleTown/CslTownWidget.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/TownGround.h"
#include "CastleTown/ui/RemainGauge.h"
#include "CastleTown/ui/ResBatch.h"
#include "Skit/SkitManager.h"
#include "Util/Sound/SoundManager.h"

namespace CslTown {

namespace {

struct Price {
    int money = 0, food = 0, minutes = 0;
    bool exists = false;
};

template <class Record>
Price priceOf(const Record* record) {
    Price price;
    if (!record) return price;
    price.exists = true;
    price.money = record->money;
    price.minutes = record->endTime;
    return price;
}

// The walls and the cannon are priced by the level they go to; the
// buildings by the level they leave.
Price priceAt(EBuildingType kind, int level) {
    DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    switch (kind) {
    case BUILDING_TYPE_LAB: return priceOf(master->mMasterLabArray.getRecord(level, false));
    case BUILDING_TYPE_TRAINING: return priceOf(master->mMasterTrainingArray.getRecord(level, false));
    case BUILDING_TYPE_FARM: return priceOf(master->mMasterFarmArray.getRecord(level, false));
    case BUILDING_TYPE_FOOD_STORAGE: return priceOf(master->mMasterStorageArray.getRecord(level, false));
    case BUILDING_TYPE_VAULT: {
        Price price;
        if (const auto* record = master->mMasterVaultArray.getRecord(level, false)) {
            price.exists = true;
            price.food = record->food;
            price.minutes = record->endTime;
        }
        return price;
    }
    case BUILDING_TYPE_CENTER_WALL:
    case BUILDING_TYPE_SIDE_WALL: {
        Price price = priceOf(master->mMasterWallArray.getRecord(level + 1, false));
        if (const auto* record = master->mMasterWallArray.getRecord(level + 1, false)) price.food = record->food;
        return price;
    }
    case BUILDING_TYPE_CANNON: {
        Price price = priceOf(master->mMasterCannonArray.getRecord(level + 1, false));
        if (const auto* record = master->mMasterCannonArray.getRecord(level + 1, false)) price.food = record->food;
        return price;
    }
    default: return Price();
    }
}

bool isWallOrCannon(EBuildingType kind) {
    return kind == BUILDING_TYPE_CENTER_WALL || kind == BUILDING_TYPE_SIDE_WALL || kind == BUILDING_TYPE_CANNON;
}

const char* endImmTextOf(EBuildingType kind) {
    switch (kind) {
    case BUILDING_TYPE_CENTER_WALL:
    case BUILDING_TYPE_SIDE_WALL: return "MSG_END_IMM_WALL";
    case BUILDING_TYPE_CANNON: return "MSG_END_IMM_CANNON";
    default: return "MSG_END_IMM_LVUP";
    }
}

}  // namespace

BldgLvUpCtrl::Actions BldgLvUpCtrl::actionsOf(EBuildingType kind) {
    switch (kind) {
    case BUILDING_TYPE_LAB: return {43, 44, 108};
    case BUILDING_TYPE_TRAINING: return {31, 32, 106};
    case BUILDING_TYPE_FOOD_STORAGE: return {33, 34, 107};
    case BUILDING_TYPE_FARM: return {45, 46, 109};
    case BUILDING_TYPE_VAULT: return {29, 30, 105};
    // The walls and the cannon end for rubies through their end action.
    case BUILDING_TYPE_SIDE_WALL: return {117, 118, 118};
    case BUILDING_TYPE_CENTER_WALL: return {119, 120, 120};
    case BUILDING_TYPE_CANNON: return {121, 122, 122};
    default: return {0, 0, 0};
    }
}

bool BldgLvUpCtrl::isBuilding() const {
    if (!mpRecord) return false;
    if (auto* vault = dynamic_cast<const VaultInfo*>(mpRecord)) {
        switch (mKind) {
        case BUILDING_TYPE_VAULT: return vault->isBuildLvUp();
        case BUILDING_TYPE_CENTER_WALL: return vault->isCenterWallLvUp() || vault->isWallLvUp();
        case BUILDING_TYPE_SIDE_WALL: return vault->isSideWallLvUp();
        case BUILDING_TYPE_CANNON: return vault->isCannonLvUp();
        default: return false;
        }
    }
    if (auto* lab = dynamic_cast<const LabInfo*>(mpRecord)) return lab->isBuildLvUp();
    return mpRecord->mIsBuild > 0;
}

const Util::DateTime& BldgLvUpCtrl::endTime() const {
    const auto* vault = dynamic_cast<const VaultInfo*>(mpRecord);
    if (vault && mKind == BUILDING_TYPE_CANNON) return vault->mCannonLvUpEndTime;
    if (vault && mKind != BUILDING_TYPE_VAULT) return vault->mWallLvUpEndTime;
    return mpRecord->mLvUpEndTime;
}

int BldgLvUpCtrl::getRemainSec() const { return isBuilding() ? secondsUntil(endTime()) : 0; }

bool BldgLvUpCtrl::init() {
    if (!mpRecord || !GrowCtrlBase::init()) return false;
    scheduleUpdate();
    refresh(now().getPastMsec());
    return true;
}

void BldgLvUpCtrl::refresh(int64_t nowMsec) {
    if (!mpRecord || !isBuilding()) return;
    // In 64 bits: the minutes of a long level-up overflow an int once in milliseconds.
    const int64_t cycle = static_cast<int64_t>(getEndTimeMinute()) * 60000;
    setTiming(nowMsec, endTime().getPastMsec() - nowMsec, cycle);
    if (RemainGauge* gauge = getRemainGauge()) {
        gauge->setVisible(true);
        gauge->setTitleStr(getRemainGaugeTitle().c_str(), true);
    }
}

void BldgLvUpCtrl::update(float) {
    if (!mpRecord || !isBuilding()) return;
    showRemain(updateProgress());
}

bool BldgLvUpCtrl::touched() {
    if (!isTouchable() || !isBuilding() || getProgress() < 1.f) return false;
    doEndLvUp(false);
    Sound::SoundManager::playSE4UI_Ok();
    return true;
}

std::string BldgLvUpCtrl::getRemainGaugeTitle() const {
    switch (mKind) {
    case BUILDING_TYPE_LAB: return textOf("UI_TM_GAUGE_LAB");
    case BUILDING_TYPE_TRAINING: return textOf("UI_TM_GAUGE_TRAINING");
    case BUILDING_TYPE_FOOD_STORAGE: return textOf("UI_TM_GAUGE_STORAGE");
    case BUILDING_TYPE_VAULT: return textOf("UI_TM_GAUGE_VAULT");
    case BUILDING_TYPE_FARM: return textOf("UI_TM_GAUGE_FARM");
    case BUILDING_TYPE_CANNON: return textOf("UI_TM_GAUGE_CANNON");
    case BUILDING_TYPE_CENTER_WALL:
    case BUILDING_TYPE_SIDE_WALL: return textOf("UI_TM_GAUGE_WALL");
    default: return std::string();
    }
}

std::string BldgLvUpCtrl::getEndImmDialogMsg() const { return textOf(endImmTextOf(mKind)); }

int BldgLvUpCtrl::getLevel() const {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    switch (mKind) {
    case BUILDING_TYPE_CENTER_WALL: return player ? player->mCastleInfo.mCenterWallLv : 1;
    case BUILDING_TYPE_SIDE_WALL: return player ? player->mCastleInfo.mSideWallLv : 1;
    case BUILDING_TYPE_CANNON: return player ? player->mCastleInfo.mCannonLv : 1;
    default: return mpRecord ? mpRecord->mLv : 1;
    }
}

bool BldgLvUpCtrl::isLevelMax() const {
    if (isWallOrCannon(mKind)) return !priceAt(mKind, getLevel()).exists;
    // A building's last level has no record after it.
    return !priceAt(mKind, getLevel() + 1).exists;
}

int BldgLvUpCtrl::getNeedKeen() const { return priceAt(mKind, getLevel()).money; }
int BldgLvUpCtrl::getNeedFood() const { return priceAt(mKind, getLevel()).food; }
int BldgLvUpCtrl::getEndTimeMinute() const { return priceAt(mKind, getLevel()).minutes; }

bool BldgLvUpCtrl::tryStartLvUp(bool useRuby) {
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (!mpRecord || !player || isBuilding() || isLevelMax()) return false;
    const Price price = priceAt(mKind, getLevel());
    // The vault is raised with food; the walls and the cannon with money or food as priced.
    ResBatch cost;
    if (mKind == BUILDING_TYPE_VAULT || (isWallOrCannon(mKind) && price.money <= 0)) cost.setResUnit(2, price.food);
    else cost.setResUnit(1, price.money);
    if (cost.isOverageThanMaxRes(true)) return false;
    if (cost.isShortage(true)) {
        const int rubies = cost.calcNeedRuby();
        if (!useRuby || rubies < 0 || rubies > player->getRubyCount()) return false;
    }
    // The purchase of what is missing travels ahead of the level-up that spends it.
    if (useRuby) cost.addShortageResCmd(getController());
    Util::DateTime end = now();
    end.setPastSec(static_cast<int32_t>(end.mPassedSec + static_cast<int64_t>(price.minutes) * 60));
    mpRecord->mIsBuild = 1;
    if (auto* vault = dynamic_cast<VaultInfo*>(mpRecord)) {
        vault->mVaultState = mKind == BUILDING_TYPE_VAULT         ? VaultInfo::STATE_LV_UP
                             : mKind == BUILDING_TYPE_CANNON      ? VaultInfo::STATE_CANNON_LV_UP
                             : mKind == BUILDING_TYPE_SIDE_WALL   ? VaultInfo::STATE_SIDE_WALL_LV_UP
                                                                  : VaultInfo::STATE_CENTER_WALL_LV_UP;
        (mKind == BUILDING_TYPE_CANNON ? vault->mCannonLvUpEndTime
         : mKind == BUILDING_TYPE_VAULT ? vault->mLvUpEndTime
                                        : vault->mWallLvUpEndTime) = end;
    } else {
        mpRecord->mLvUpEndTime = end;
        if (auto* lab = dynamic_cast<LabInfo*>(mpRecord)) lab->mLabState = LabInfo::STATE_LV_UP;
    }
    refresh(now().getPastMsec());
    Json::Value members(Json::objectValue);
    members[mpRecord->getIDKeyStr()] = mpRecord->getID();
    members["useRuby"] = useRuby ? 1 : 0;
    sendGrowth(actionsOf(mKind).start, members);
    cost.decrease(useRuby);
    getController().getSkitManager().runLvUpSkit(mKind, true);
    return true;
}

void BldgLvUpCtrl::doEndLvUp(bool immediately) {
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (!mpRecord || !isBuilding()) return;
    switch (mKind) {
    case BUILDING_TYPE_CENTER_WALL: if (player) ++player->mCastleInfo.mCenterWallLv; break;
    case BUILDING_TYPE_SIDE_WALL: if (player) ++player->mCastleInfo.mSideWallLv; break;
    case BUILDING_TYPE_CANNON: if (player) ++player->mCastleInfo.mCannonLv; break;
    default: ++mpRecord->mLv; break;
    }
    mpRecord->mIsBuild = 0;
    hideRemain();
    if (auto* vault = dynamic_cast<VaultInfo*>(mpRecord)) vault->mVaultState = 0;
    if (auto* lab = dynamic_cast<LabInfo*>(mpRecord)) lab->mLabState = 0;
    Json::Value members(Json::objectValue);
    members[mpRecord->getIDKeyStr()] = mpRecord->getID();
    if (immediately) members["immediately"] = 1;
    const Actions actions = actionsOf(mKind);
    sendGrowth(immediately ? actions.saving : actions.end, members);
    getController().getSkitManager().runLvUpSkit(mKind, false);
    if (player) reformTown(*player);
}

void BldgLvUpCtrl::reformTown(const PlayerInfo& player) const {
    const DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    MainController& town = getController();
    switch (mKind) {
    case BUILDING_TYPE_CANNON: {
        const auto* record = master->mMasterCannonArray.getRecord(player.mCastleInfo.mCannonLv, false);
        if (record && record->cannonBguCslID > 0) reformCannon2(town, record->cannonBguCslID, true);
        return;
    }
    case BUILDING_TYPE_CENTER_WALL: {
        const auto* record = master->mMasterWallArray.getRecord(player.mCastleInfo.mCenterWallLv, false);
        if (!record || record->centerBguCslID <= 0) return;
        for (EBuildingType wall : {BUILDING_TYPE_SIDE_WALL, BUILDING_TYPE_CENTER_WALL})
            for (int index : {0, 1}) town.reformBuilding(wall, index);
        reformWallAndGroundByBuguCastleID(town, false, true, false, record->centerBguCslID, 0, true);
        return;
    }
    case BUILDING_TYPE_SIDE_WALL: {
        const auto* record = master->mMasterWallArray.getRecord(player.mCastleInfo.mSideWallLv, false);
        if (record && record->sideBguCslID > 0)
            reformWallAndGroundByBuguCastleID(town, false, false, true, 0, record->sideBguCslID, true);
        return;
    }
    default:
        // The building takes the shape of its new level with its sparkle.
        town.reformBuilding(mKind, 0);
        if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->kickAllGaugesEffect(5);
        return;
    }
}

}  // namespace CslTown
