#include "CastleTown/TrnUnitAvatar.h"

#include "Animation/CreateInfo.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjLocator.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/TrainingCtrl.h"

namespace CslTown {

void rebuildTrnUnitAvatar(MainController& town, TrainingCtrl& ctrl, int unitID) {
    int chrTag = ctrl.getAnmNodeTag();
    int z = -1;
    float direction = 0.f;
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
    if (chrTag == 0) {
        chrTag = chr->getTag();
        ctrl.setAnmNodeTag(chrTag);
    }
    chr->setTag(chrTag);
    chr->dbgAround(ctrl.getPosition(), MainController::kTraineeWanderRadius, unitID);
    if (const DataBase::MasterData* master = DataBase::MasterData::existingMasterData())
        chr->setScale(master->mMasterUnitParameterArray.getCslUnitScale(unitID));
    if (direction < 0.f) chr->setScaleX(-chr->getScaleX());
    town.addNodeToFieldLayer(chr, z);
}

bool refreshTrnUnitAvatar(MainController& town, int unitID) {
    TrainingCtrl* ctrl = town.getTrainingCtrl(unitID);
    if (!ctrl) return false;
    rebuildTrnUnitAvatar(town, *ctrl, unitID);
    return true;
}

}  // namespace CslTown
