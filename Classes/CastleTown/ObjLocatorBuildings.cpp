// The population of the castle, the laboratory, the training ground and the
// farm: their controllers, labels, bars, icons and workers.
#include "Animation/ChrNode.h"
#include "Animation/CreateInfo.h"
#include "CastleTown/BldgLvUpCtrl.h"
#include "CastleTown/CastleTouchCtrls.h"
#include "CastleTown/LabTouchCtrl.h"
#include "CastleTown/TrainingTouchCtrls.h"
#include "CastleTown/BoostCtrl.h"
#include "CastleTown/BuildingNode.h"
#include "CastleTown/ui/CanSomethingIcon.h"
#include "CastleTown/FoodGrowCtrl.h"
#include "CastleTown/LabGrowCtrls.h"
#include "CastleTown/growth/SkillLvUpCtrl.h"
#include "CastleTown/growth/BuguMakeCtrl.h"
#include "CastleTown/growth/EggHatchCtrl.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjLocator.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/RemainGauge.h"
#include "CastleTown/TrainingCtrl.h"
#include "CastleTown/ui/TrnUnitGauge.h"
#include "CastleTown/UnitInfo.h"
#include "GUI/Widgets/Badge.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "Skit/SkitManager.h"

namespace CslTown {

namespace {

// The castle's and the bar's building ID.
constexpr int kSingleBuildingID = 1;
// The skit actor of the unit in training.
constexpr int kTraineeActor = 19;
constexpr float kTraineeWanderRadius = 40.f;
constexpr float kBadgeScale = 1.5f;

// The middle of the touch area, not the node's own position, is the origin of the offsets added to
// it below. setBaseParam centres the touch controls on the same point.
engine::Point centreOf(const BuildingNode* node) {
    const engine::Rect& rect = node->getTouchRect();
    return engine::Point(rect.getMidX(), rect.getMidY());
}

}  // namespace

// Needs no player record, as the castle is registered under the fixed ID 1. Without a castle node
// nothing is placed.
void ObjLocator::locateHQ() {
    const BuildingNode* node = mpController->getBldgNode(BUILDING_TYPE_CASTLE, 0);
    if (!node) return;
    const engine::Point centre = centreOf(node);
    putTouchCtrl(HQTouchCtrl::create(*mpController), node->getTouchRect(), BUILDING_TYPE_CASTLE, kSingleBuildingID);
    putCanSomethingIcon(HQCanSomethingIcon::create(), BUILDING_TYPE_CASTLE, kSingleBuildingID,
                        centre + engine::Point(64.f, 96.f));
}

// Places the laboratory even when the player has no lab record: the null lab and ID 0 are then
// handed on, and putGrowCtrl, putCanSomethingIcon and putTouchCtrl each skip a control or icon
// that was not created. The touch control comes last because it takes the job controls made before
// it.
void ObjLocator::locateLab() {
    const BuildingNode* node = mpController->getBldgNode(BUILDING_TYPE_LAB, 0);
    if (!node) return;
    PlayerInfo* player = GetCurrentPlayerInfo();
    LabInfo* lab = player && !player->mLabs.empty() ? player->mLabs[0] : nullptr;
    const int labID = lab ? lab->getID() : 0;
    const engine::Rect& rect = node->getTouchRect();
    const engine::Point centre = centreOf(node);
    MainController& c = *mpController;

    // The slot is the index given to setLabChrNode and differs from the row order: CST_RES stands
    // 72 right of and 56 above the centre, faces left and goes to slot 2, while CST_BSM on the
    // centre goes to slot 0.
    const struct {
        const char* model;
        engine::Point offset;
        bool faceLeft;
        int slot;
    } workers[] = {{"CST_RES", {72.f, 56.f}, true, 2}, {"CST_BSM", {0.f, 0.f}, false, 0}, {"CST_EGG", {-72.f, 56.f}, false, 1}};
    for (const auto& w : workers) {
        // The result is null only when the node could not be made. A worker who is not hired is
        // still returned, merely hidden, so the slot is filled as well.
        if (ChrNode* worker = locateWorkerC(CSLT_WORKER_LAB, w.model, "std", centre, w.offset, w.faceLeft, true, 1))
            c.setLabChrNode(w.slot, labID, worker);
    }
    const int label = putLevelLabel(centre + engine::Point(0.f, 120.f));
    // One bar and one label serve the five jobs and the level-up, so both are made once and passed
    // to each putGrowCtrl.
    RemainGauge* bar = putRemainGauge(centre + engine::Point(0.f, 138.f));
    BuguMakeCtrl* bugu = BuguMakeCtrl::create(lab, c);
    EggHatchCtrl* egg = EggHatchCtrl::create(lab, c);
    SkillLvUpCtrl* skill = SkillLvUpCtrl::create(lab, c);
    BuguKibiMakeCtrl* kibi = BuguKibiMakeCtrl::create(lab, c);
    LeaderSkillLvUpCtrl* leader = LeaderSkillLvUpCtrl::create(lab, c);
    GrowCtrlBase* jobs[] = {bugu, egg, skill, kibi, leader};
    for (GrowCtrlBase* job : jobs) putGrowCtrl(job, rect, label, bar);
    LabLvUpCtrl* lvUp = LabLvUpCtrl::create(lab, c);
    putGrowCtrl(lvUp, rect, label, bar);
    putCanSomethingIcon(CanSomethingIcon::create<LabCanSomethingIcon>(lab), BUILDING_TYPE_LAB, labID,
                        centre + engine::Point(160.f, 112.f));
    for (engine::Node* piece : node->getPiecesByTag(kTagNameBoard)) piece->setVisible(false);
    LabTouchCtrl* touch = LabTouchCtrl::create(c, lab);
    // Fails just when touch is null, so the return keeps the setters below from a null pointer.
    // The job pointers they receive can still be null.
    if (!putTouchCtrl(touch, rect, BUILDING_TYPE_LAB, labID)) return;
    touch->setLvUpCtrl(lvUp);
    touch->setBuguMakeCtrl(bugu);
    touch->setEggHatchCtrl(egg);
    touch->setSkillLvUpCtrl(skill);
    touch->setBuguKibiMakeCtrl(kibi);
    touch->setLeaderSkillLvUpCtrl(leader);
}

// The order follows what depends on what: the trainee first, since TrainingCtrl takes its tag,
// then TrainingCtrl, then the gauges and widgets handed to it. The widgets are put on the field
// even without a TrainingCtrl; just the hand-over is left out.
void ObjLocator::locateTraining() {
    const BuildingNode* node = mpController->getBldgNode(BUILDING_TYPE_TRAINING, 0);
    if (!node) return;
    PlayerInfo* player = GetCurrentPlayerInfo();
    TrainingInfo* training = player && !player->mTrainings.empty() ? player->mTrainings[0] : nullptr;
    const int trainingID = training ? training->getID() : 0;
    const engine::Rect& rect = node->getTouchRect();
    const engine::Point centre = centreOf(node);
    MainController& c = *mpController;

    // The unit in training, when the player owns it, wanders on the ground.
    const engine::Point point = centre + engine::Point(0.f, -10.f);
    // A unit ID above 0 implies a training record, and that record is found only with a player, so
    // the lookup in mDeck below cannot meet a null player.
    const int unitID = training ? training->mUnitID : 0;
    const UnitInfo* trainee = unitID > 0 ? player->mDeck.mUnits.getByUnitID(unitID) : nullptr;
    // Stays 0 when no trainee node is made, and goes to TrainingCtrl as such.
    int traineeTag = 0;
    if (trainee) {
        AEAnm::CreateInfo request;
        initMyUnitCreateInfo(request, unitID);
        if (ChrNode* chr = c.createChrNode(point, request, true, ChrNode::BUBBLE_EXP)) {
            c.addNodeToFieldLayer(chr, ObjNode::calcZOrder(point.y));
            chr->dbgAround(point, kTraineeWanderRadius, unitID);
            const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
            chr->setScale(master ? master->mMasterUnitParameterArray.getCslUnitScale(unitID) : 1.f);
            traineeTag = chr->getTag();
            c.getSkitManager().setWorkerTag(kTraineeActor, traineeTag);
            c.getSkitManager().setWorkerCrtPos(kTraineeActor, point);
        }
    }
    // Not placed through putGrowCtrl, which would centre it on the touch area: it stands on the
    // trainee's point, 10 below the centre, and its tag is also entered in the controller's list
    // of training controls.
    TrainingCtrl* ctrl = TrainingCtrl::create(training, c);
    if (ctrl) {
        const int tag = c.getChrNodeTag();
        ctrl->setTag(tag);
        ctrl->setRect(rect);
        ctrl->setPosition(point);
        ctrl->setAnmNodeTag(traineeTag);
        c.addTouchNodeTag(tag);
        c.addTrnCtrlNodeTag(tag);
        c.addNodeToFieldLayer(ctrl, ObjNode::calcZOrder(point.y));
    }
    RemainGauge* lvUpBar = putRemainGauge(centre + engine::Point(144.f, 112.f));
    RemainGauge* trainingBar = putRemainGauge(centre + engine::Point(-144.f, 112.f));
    if (ctrl && trainingBar) ctrl->setRemainGauge(trainingBar);
    TrnLvUpCtrl* lvUp = TrnLvUpCtrl::create(training, c);
    // The label tag is 0 for now, which putGrowCtrl takes as no label. The label is made
    // afterwards because it stands at the control's position, and that is set by setBaseParam
    // inside putGrowCtrl.
    putGrowCtrl(lvUp, rect, 0, lvUpBar);
    putCanSomethingIcon(CanSomethingIcon::create<TrainingCanSomethingIcon>(training), BUILDING_TYPE_TRAINING,
                        trainingID, centre + engine::Point(168.f, 108.f));
    const int label = putLevelLabel(lvUp ? lvUp->getPosition() : centre);
    if (lvUp) lvUp->setLebelTag(label);

    if (TrnUnitGauge* gauge = TrnUnitGauge::create(c)) {
        gauge->setPosition(centre + engine::Point(-50.f, -30.f));
        gauge->setBldgLevel(node->getLevel());
        if (trainee) gauge->setLevelExpValue(unitID, trainee->mLv, trainee->mExp, false);
        c.addNodeToFieldLayer(gauge, kGaugeZ);
        if (ctrl) ctrl->setTrnUnitGauge(gauge);
    }
    BoostInfo* boostRecord = training && player ? player->getBoostInfoForTraining(trainingID) : nullptr;
    if (BoostCtrl* boost = BoostCtrl::create(c, boostRecord)) {
        boost->setTag(c.getChrNodeTag());
        boost->setPosition(centre + engine::Point(-120.f, 112.f));
        c.addNodeToFieldLayer(boost, kGaugeZ);
        if (ctrl) ctrl->setBoostCtrl(boost);
    }
    if (GUIAEAnm* condition = GUIAEAnm::create("FOOD_cond", "CONFLG", 0, 0, false)) {
        const engine::Point at = centre + engine::Point(-164.f, 20.f);
        condition->setPosition(at);
        // Sorted by its own height on the ground, like the badge below, while the unit gauge and
        // the boost control use the fixed kGaugeZ.
        c.addNodeToFieldLayer(condition, ObjNode::calcZOrder(at.y));
        if (ctrl) ctrl->setCondWidget(condition);
    }
    if (Badge* badge = Badge::create(1, 0, 1.f)) {
        const engine::Point at = centre + engine::Point(-192.f, 44.f);
        badge->setPosition(at);
        badge->setScale(kBadgeScale);
        c.addNodeToFieldLayer(badge, ObjNode::calcZOrder(at.y));
        c.setTrainingBadge(badge);
    }
    TrnTouchCtrl* touch = TrnTouchCtrl::create(c, training);
    if (putTouchCtrl(touch, rect, BUILDING_TYPE_TRAINING, trainingID)) touch->setLvUpCtrl(lvUp);
    locateWorkerC(CSLT_WORKER_TRAINING, "CST_TRN", "act", centre, engine::Point(-96.f, -42.f), false, true, 1);
}

// The farm and the food storage are members of PlayerInfo, so their pointers are null just when
// there is no player. The fields are then left out, while the bars, the label and the worker are
// still placed.
void ObjLocator::locateFarm() {
    const BuildingNode* node = mpController->getBldgNode(BUILDING_TYPE_FARM, 0);
    if (!node) return;
    PlayerInfo* player = GetCurrentPlayerInfo();
    FarmInfo* farm = player ? &player->mFarm : nullptr;
    FoodStorageInfo* storage = player ? &player->mFoodStorage : nullptr;
    const int farmID = farm ? farm->getID() : 0;
    const engine::Rect& rect = node->getTouchRect();
    const engine::Point centre = centreOf(node);
    MainController& c = *mpController;

    if (player) {
        int n = 0;
        // The fields' origin: the front rows' middle field stands over the
        // farm ground's middle, a little above its bottom edge.
        const engine::Point base = farmFieldsOrigin(rect);
        for (FoodInfo* food : player->mFoods) {
            // The counter moves on for each record, even a null one or one whose control cannot be
            // made, so a field's place depends on its index alone: the third record stands at
            // getFoodOfs(2) whatever became of the second.
            const engine::Point at = base + FoodGrowCtrl::getFoodOfs(n++);
            int cropTag = 0;
            // A null record or a type of 0 or less yields no model, so there is no crop node and
            // cropTag stays 0. The control for the field is created all the same.
            const std::string model = food && food->mType > 0 ? FoodGrowCtrl::getModelName(food->mType) : "";
            if (!model.empty()) {
                AEAnm::CreateInfo request;
                request.setModelName(model);
                request.addEquipItem("Main", 1);
                if (AEAnm::ChrNode* crop = AEAnm::ChrNode::createUnit(request)) {
                    cropTag = c.getChrNodeTag();
                    crop->setTag(cropTag);
                    crop->setPosition(at);
                    // The crop starts hidden; the field's control is given its tag to find it by.
                    crop->setVisible(false);
                    c.addNodeToFieldLayer(crop, ObjNode::calcZOrder(at.y - 10.f));
                }
            }
            FoodGrowCtrl* ctrl = FoodGrowCtrl::create(food, storage, farm, c);
            if (!ctrl) continue;
            const int tag = c.getChrNodeTag();
            ctrl->setTag(tag);
            ctrl->setPosition(at);
            // A tap on the field crops it.
            ctrl->setRect(engine::Rect(at.x - 0.5f * FoodGrowCtrl::kTouchWidth, at.y - 0.25f * FoodGrowCtrl::kTouchHeight,
                                       FoodGrowCtrl::kTouchWidth, FoodGrowCtrl::kTouchHeight));
            ctrl->setAnmNodeTag(cropTag);
            c.addTouchNodeTag(tag);
            c.addNodeToFieldLayer(ctrl, ObjNode::calcZOrder(at.y));
        }
    }
    RemainGauge* lvUpBar = putRemainGauge(centre + engine::Point(76.f, 32.f));
    putRemainGauge(centre + engine::Point(-76.f, 32.f));
    FarmLvUpCtrl* lvUp = FarmLvUpCtrl::create(farm, c);
    // As at the training ground, the control is placed first with no label, so that its position
    // is set by the time the label is put there.
    putGrowCtrl(lvUp, rect, 0, lvUpBar);
    putCanSomethingIcon(CanSomethingIcon::create<FarmCanSomethingIcon>(farm), BUILDING_TYPE_FARM, farmID,
                        centre + engine::Point(112.f, 28.f));
    const int label = putLevelLabel(lvUp ? lvUp->getPosition() : centre);
    if (lvUp) lvUp->setLebelTag(label);
    FarmTouchCtrl* touch = FarmTouchCtrl::create(c);
    if (putTouchCtrl(touch, rect, BUILDING_TYPE_FARM, farmID)) touch->setLvUpCtrl(lvUp);
    locateWorkerC(CSLT_WORKER_FARM, "CST_FRM", "bst_sow", centre, engine::Point(-72.f, 8.f), false, true, 1);
}

}  // namespace CslTown
