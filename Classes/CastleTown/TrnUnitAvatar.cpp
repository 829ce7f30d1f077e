/*
 * Swaps the trainee's character node for a newly created one and carries its place over. The old
 * node is found by its tag, its z-order and the sign of its horizontal scale are read before it is
 * removed, and the new node takes the same tag, so a later lookup by that tag finds the new
 * character. One function keeps the tag in the TrainingCtrl, the other takes it from the skit
 * manager.
 */
#include "CastleTown/TrnUnitAvatar.h"

#include "Animation/CreateInfo.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjLocator.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/BuildingNode.h"
#include "CastleTown/BuildingType.h"
#include "CastleTown/PlayerInfo.h"
#include "Skit/SkitManager.h"
#include "CastleTown/TrainingCtrl.h"

namespace CslTown {

namespace {

// The skit worker of the unit in training.
constexpr int kTraineeWorker = 19;

}  // namespace

void rebuildTrnUnitAvatar(MainController& town, TrainingCtrl& ctrl, int unitID) {
    int chrTag = ctrl.getAnmNodeTag();
    int z = -1;
    float direction = 0.f;
    // Without an old node the defaults stand: z-order -1 and direction 0, which leaves the new
    // character unmirrored.
    if (engine::Node* old = chrTag != 0 ? town.getNodeByTag<engine::Node>(chrTag) : nullptr) {
        z = old->getLocalZOrder();
        direction = old->getScaleX();
        old->setTag(-1);
        old->removeFromParent();
    }
    AEAnm::CreateInfo request;
    ObjLocator::initMyUnitCreateInfo(request, unitID);
    ChrNode* chr = town.createChrNode(ctrl.getPosition(), request, true, 1);
    if (!chr) return;
    // A controller that had no character yet adopts the tag createChrNode gave, so the next
    // rebuild can find this node.
    if (chrTag == 0) {
        chrTag = chr->getTag();
        ctrl.setAnmNodeTag(chrTag);
    }
    chr->setTag(chrTag);
    chr->dbgAround(ctrl.getPosition(), MainController::kTraineeWanderRadius, unitID);
    if (const DataBase::MasterData* master = DataBase::MasterData::existingMasterData())
        chr->setScale(master->mMasterUnitParameterArray.getCslUnitScale(unitID));
    // Must follow setScale, which would overwrite the sign: an old scale of -0.8 and a unit scale
    // of 0.9 end as -0.9.
    if (direction < 0.f) chr->setScaleX(-chr->getScaleX());
    town.addNodeToFieldLayer(chr, z);
}

bool refreshTrnUnitAvatar(MainController& town, int unitID) {
    const int tag = town.getSkitManager().getWorkerTag(kTraineeWorker);
    engine::Node* old = tag != 0 ? town.getNodeByTag<engine::Node>(tag) : nullptr;
    const BuildingNode* ground = town.getBldgNode(BUILDING_TYPE_TRAINING, 0);
    // Tested before anything is removed, so this false leaves the old character standing.
    if (!old || !ground) return false;
    const int z = old->getLocalZOrder();
    const float direction = old->getScaleX();
    old->setTag(-1);
    old->removeFromParent();
    const engine::Rect& rect = ground->getTouchRect();
    const engine::Point point(rect.getMidX(), rect.getMidY() - 40.f);
    AEAnm::CreateInfo request;
    ObjLocator::initMyUnitCreateInfo(request, unitID);
    ChrNode* chr = town.createChrNode(point, request, false, ChrNode::BUBBLE_EXP);
    if (!chr) return false;
    chr->setTag(tag);
    chr->dbgAround(point, MainController::kTraineeWanderRadius, unitID);
    if (const DataBase::MasterData* master = DataBase::MasterData::existingMasterData())
        chr->setSpriteScale(master->mMasterUnitParameterArray.getCslUnitScale(unitID));
    if (direction < 0.f) chr->setScaleX(-chr->getScaleX());
    town.addNodeToFieldLayer(chr, z);
    // The experience waiting to be collected keeps its bubble.
    const TrainingCtrl* ctrl = town.getTrainingCtrl(unitID);
    // Only the player's first training record is looked at, and the bubble needs more than 0
    // experience at the server's time.
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const TrainingInfo* record = player && !player->mTrainings.empty() ? player->mTrainings[0] : nullptr;
    if (ctrl && record && ctrl->calcExpPub(record->mStartTime, town.getVServerTime(), false) > 0)
        chr->setVisibleBubble(true);
    return true;
}

}  // namespace CslTown
