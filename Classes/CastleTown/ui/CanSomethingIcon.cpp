/*
 * Chooses between two notice looks, or none, by weighing the cost of what can be started at a
 * building against what the player holds. The lab, farm, training and storage icons pass their
 * record's state and price to the shared refreshBuilding(); the castle icon prices one table step,
 * and the vault icon collects several jobs and takes the best result. Costs are packed into a
 * ResBatch and judged by costLook() or, at the vault, by the same two tests in a loop. The vault
 * icon also runs every frame, so a treasure hunt can bring up its notice without a refresh.
 */
#include "CastleTown/ui/CanSomethingIcon.h"

#include <vector>

#include "Animation/AnmNode.h"
#include "Animation/CreateInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/ResBatch.h"

namespace CslTown {

namespace {

constexpr int kZOrder = 0;
constexpr float kScale = 1.5f;

// The building's worker flags and the worker kinds they are bought as.
constexpr int kFlagLab = 0, kFlagFarm = 1, kFlagTraining = 2, kFlagVault = 3, kFlagStorage = 4, kFlagWall = 5,
              kFlagTreasure = 6;
// Each kind is its flag plus one: lab 0 and 1, wall 5 and 6. The treasure flag has no kind here,
// so a missing treasure worker leads to no hiring offer.
constexpr int kKindLab = 1, kKindFarm = 2, kKindTraining = 3, kKindVault = 4, kKindStorage = 5, kKindWall = 6;
constexpr int kItemKeen = 1, kItemFood = 2;

const DataBase::MasterData& master() { return *DataBase::MasterData::sharedMasterData(); }

// Having no current player counts as having no worker.
bool hasWorker(int flag) {
    PlayerInfo* player = GetCurrentPlayerInfo();
    return player && player->mCastleInfo.getWorkerFlag(flag);
}

ResBatch batchOf(int itemType, int amount) {
    ResBatch batch;
    batch.setResUnit(itemType, amount);
    return batch;
}

}  // namespace

bool CanSomethingIcon::init() {
    if (!engine::Node::init()) return false;
    AEAnm::CreateInfo request;
    request.setModelName(kModel);
    // Both looks are named at creation because show() switches between them later. A failure still
    // returns true: the icon then exists without an animation, and the other methods check for
    // that.
    mpAnm = AEAnm::AnmNode::createUnit(request, std::vector<std::string>{kShort, kCanDo});
    if (!mpAnm) return true;
    mpAnm->setLocalZOrder(kZOrder);
    mpAnm->tryAnm(kShort);
    mpAnm->setScale(kScale);
    mpAnm->setPosition(engine::Point(0.f, -mpAnm->getContentSize().height / 2.f));
    // Nothing shows until a refresh finds something to start.
    mpAnm->setVisible(false);
    addChild(mpAnm);
    return true;
}

bool CanSomethingIcon::isNoticeShown() const { return mpAnm && mpAnm->isVisible(); }

bool CanSomethingIcon::isNoticeLook(const char* anm) const { return mpAnm && mpAnm->isCurrentAnm(anm); }

void CanSomethingIcon::show(const char* anm) {
    if (!mpAnm) return;
    mpAnm->tryAnm(anm);
    mpAnm->setVisible(true);
}

void CanSomethingIcon::hide() {
    if (mpAnm) mpAnm->setVisible(false);
}

// Overage is tested first because such a cost is usually a shortage as well. With a limit of 1000
// and 500 held, a cost of 1200 gives null, 800 gives the short look and 400 the can-do look.
const char* CanSomethingIcon::costLook(ResBatch& cost) {
    if (cost.isOverageThanMaxRes(true)) return nullptr;
    return cost.isShortage(true) ? kShort : kCanDo;
}

// The first query, with false, asks whether the worker is on offer at all, the second whether the
// player can buy it now. On false the icon is left as it was, so the caller must hide it or go on
// to something else.
bool CanSomethingIcon::showWorkerOffer(int workerKind) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player || !player->canBuyWorker(workerKind, false)) return false;
    show(player->canBuyWorker(workerKind, true) ? kCanDo : kShort);
    return true;
}

void CanSomethingIcon::refreshBuilding(bool busy, int workerFlag, int workerKind, int keen) {
    if (!mpAnm) return;
    if (busy) {
        hide();
        return;
    }
    if (!hasWorker(workerFlag)) {
        if (!showWorkerOffer(workerKind)) hide();
        return;
    }
    ResBatch cost = batchOf(kItemKeen, keen);
    // A price of 0 means there is no next level to buy. Without this test an empty cost would
    // count as affordable and show the can-do look.
    const char* look = keen > 0 ? costLook(cost) : nullptr;
    if (look) show(look);
    else hide();
}

// The row of the present level holds the price of the next one. It is dereferenced at once, even
// while the building is busy, so mLv must have a row; the farm, training and storage icons rely on
// the same.
void LabCanSomethingIcon::refresh() {
    refreshBuilding(getRecord()->isBuild(), kFlagLab, kKindLab,
                    master().mMasterLabArray.getRecord(getRecord()->mLv, true)->money);
}

void FarmCanSomethingIcon::refresh() {
    refreshBuilding(getRecord()->mIsBuild >= 1, kFlagFarm, kKindFarm,
                    master().mMasterFarmArray.getRecord(getRecord()->mLv, true)->money);
}

void TrainingCanSomethingIcon::refresh() {
    refreshBuilding(getRecord()->mIsBuild >= 1, kFlagTraining, kKindTraining,
                    master().mMasterTrainingArray.getRecord(getRecord()->mLv, true)->money);
}

void StorageCanSomethingIcon::refresh() {
    refreshBuilding(getRecord()->mIsBuild >= 1, kFlagStorage, kKindStorage,
                    master().mMasterStorageArray.getRecord(getRecord()->mLv, true)->money);
}

HQCanSomethingIcon* HQCanSomethingIcon::create() {
    auto* icon = new HQCanSomethingIcon();
    if (!icon->init()) {
        delete icon;
        return nullptr;
    }
    icon->autorelease();
    return icon;
}

void HQCanSomethingIcon::refresh() {
    if (!getAnm()) return;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    // This lookup passes false and accepts a null row: a missing player, a missing row and a price
    // of 0 all end in a hidden notice.
    const auto* step = player ? master().mMasterSummonsBallArray.getRecord(player->mDefenseCostLevel, false) : nullptr;
    ResBatch cost = batchOf(kItemKeen, step ? step->money : 0);
    const char* look = step && step->money > 0 ? costLook(cost) : nullptr;
    if (look) show(look);
    else hide();
}

bool VaultCanSomethingIcon::init(VaultInfo* vault) {
    if (!RecordCanSomethingIcon::init(vault)) return false;
    // Scheduled only after the record and the node are set up, so an icon that failed to
    // initialise gets no updates.
    scheduleUpdate();
    return true;
}

void VaultCanSomethingIcon::refresh() {
    if (!getAnm()) return;
    VaultInfo* vault = getRecord();
    if (vault->isBuild()) {
        hide();
        return;
    }
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return;
    const CastleInfo& castle = player->mCastleInfo;
    const auto* vaultLevel = master().mMasterVaultArray.getRecord(vault->mLv, false);
    const auto* centre = master().mMasterWallArray.getRecord(castle.mCenterWallLv, false);
    const auto* side = master().mMasterWallArray.getRecord(castle.mSideWallLv, false);
    const auto* cannon = master().mMasterCannonArray.getRecord(castle.mCannonLv, false);
    // With no row for any of the four levels the notice is hidden before hiring offers are
    // considered.
    if (!vaultLevel && !centre && !side && !cannon) {
        hide();
        return;
    }
    std::vector<ResBatch> jobs;
    // A vault worker on offer settles the notice at once, ahead of any wall or cannon job. If the
    // worker is neither held nor on offer, the walls still get their turn.
    if (hasWorker(kFlagVault)) {
        if (vaultLevel && vaultLevel->food > 0) jobs.push_back(batchOf(kItemFood, vaultLevel->food));
    } else if (showWorkerOffer(kKindVault)) {
        return;
    }
    if (hasWorker(kFlagWall)) {
        // Takes any row type because walls and cannon come from different tables. Both prices go
        // into one batch, so the job counts as affordable only if both resources suffice; a part
        // with either price at 0 or below adds no job.
        auto addPart = [&jobs](const auto* level) {
            if (!level || level->prime <= 0 || level->prime2 <= 0) return;
            ResBatch batch;
            batch.setResUnit(level->unitType, level->prime);
            batch.setResUnit(level->unitType2, level->prime2);
            jobs.push_back(batch);
        };
        addPart(centre);
        addPart(side);
        addPart(cannon);
    } else if (showWorkerOffer(kKindWall)) {
        return;
    }
    // One job the player can pay for now is enough.
    const char* look = nullptr;
    bool any = false;
    // Jobs beyond the holding limit are skipped. Among the rest can-do wins in any order: short
    // then affordable, or affordable then short, both end as can-do. Once any is true, look is
    // set, so show() never gets null.
    for (ResBatch& job : jobs) {
        if (job.isOverageThanMaxRes(true)) continue;
        any = true;
        if (!job.isShortage(true)) look = kCanDo;
        else if (!look) look = kShort;
    }
    if (any) show(look);
    else hide();
}

// Outside of building work this only turns the notice on. When a hunt can no longer start, the
// notice stays until a refresh decides anew; if a refresh hides it while a hunt is possible, the
// next frame shows it again.
void VaultCanSomethingIcon::update(float) {
    AEAnm::AnmNode* anm = getAnm();
    VaultInfo* vault = getRecord();
    if (!anm || !vault) return;
    if (vault->isBuild()) {
        hide();
        return;
    }
    if (hasWorker(kFlagTreasure) && !vault->isTreasureCool() && vault->checkStartTreasure()) {
        // Started once: restarting it every frame would freeze it on its first frame.
        if (!anm->isCurrentAnm(kCanDo)) anm->tryAnm(kCanDo);
        anm->setVisible(true);
    }
}

}  // namespace CslTown
