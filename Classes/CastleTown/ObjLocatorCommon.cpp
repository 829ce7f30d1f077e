// The common steps of the town's population: touch areas, labels, gauges,
// icons, workers and guards.
#include "Animation/ChrNode.h"
#include "Animation/CreateInfo.h"
#include "CastleTown/BldgTouchBase.h"
#include "CastleTown/ui/CanSomethingIcon.h"
#include "CastleTown/growth/GrowCtrlBase.h"
#include "CastleTown/GuardCtrl.h"
#include "CastleTown/MainController.h"
#include "CastleTown/ObjLocator.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/RemainGauge.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/Text/LabelTTFDecorationCache.h"
#include "Skit/SkitManager.h"
#include "engine/render/LabelTTF.h"

namespace CslTown {

namespace {

// The skit actors of the guards: the vault's and the food storage's.
constexpr int kVaultGuardActor = 3;
constexpr int kStorageGuardActor = 4;

}  // namespace

// Shared first step of putGrowCtrl and putTouchCtrl: it enters the tag among the touch nodes but
// leaves adding the node to the field to the caller. The node sits in the middle of its area: for
// an area from (100, 200) of 80 by 60 that is (140, 230), and 230 decides the z order.
void ObjLocator::setBaseParam(TouchNode* node, const engine::Rect& rect, int tag) {
    if (!node) return;
    node->setRect(rect);
    node->setTag(tag);
    mpController->addTouchNodeTag(tag);
    const engine::Point centre(rect.getMidX(), rect.getMidY());
    node->setPosition(centre);
    node->setLocalZOrder(ObjNode::calcZOrder(centre.y));
}

// The label starts hidden and carries a fresh tag, so whoever is to show it can look it up by that
// tag.
engine::LabelTTF* ObjLocator::createLabel(const char* text, const char* font, float size) {
    engine::LabelTTF* label = engine::LabelTTF::create(text ? text : "", font ? font : "", size);
    if (!label) return nullptr;
    label->enableShadow(engine::Size(2.f, -2.f), 1.f, 0.f);
    // The position marks the middle of the text's bottom edge, so the text extends upwards from
    // it.
    label->setAnchorPoint(engine::Point(0.5f, 0.f));
    label->setVisible(false);
    label->setLocalZOrder(kLabelZ);
    label->setTag(mpController->getChrNodeTag());
    return label;
}

liblabelttfdecoration::LabelTTFDecorationCache* ObjLocator::createLabelDecorationCache(const char* text, float size) {
    return UIUtil::createLabelDecorationCache(text ? text : "", size);
}

// Hands back the label's tag rather than the label. A 0 means that none was made, and putGrowCtrl
// reads 0 the same way.
int ObjLocator::putLevelLabel(const engine::Point& point) {
    engine::LabelTTF* label = createLabel("", "Helvetica-Bold", 50.f);
    if (!label) return 0;
    label->setPosition(point);
    mpController->addNodeToFieldLayer(label, kGaugeZ);
    return label->getTag();
}

RemainGauge* ObjLocator::putRemainGauge(const engine::Point& point) {
    RemainGauge* gauge = RemainGauge::create(*mpController);
    if (!gauge) return nullptr;
    gauge->setPosition(point);
    mpController->addNodeToFieldLayer(gauge, kGaugeZ);
    return gauge;
}

void ObjLocator::putCanSomethingIcon(CanSomethingIcon* icon, int kind, int buildingID, const engine::Point& point) {
    if (!icon) return;
    const int tag = mpController->getChrNodeTag();
    icon->setTag(tag);
    icon->setPosition(point);
    mpController->addNodeToFieldLayer(icon, kGaugeZ);
    mpController->setCanSomethingIconTag(kind, buildingID, tag);
}

// False means a null control and nothing else. A label tag of 0 or a null gauge leaves that
// setting of the control untouched. Each control gets its own tag, even where several share one
// area, label and gauge.
bool ObjLocator::putGrowCtrl(GrowCtrlBase* ctrl, const engine::Rect& rect, int labelTag, RemainGauge* gauge) {
    if (!ctrl) return false;
    setBaseParam(ctrl, rect, mpController->getChrNodeTag());
    if (labelTag != 0) ctrl->setLebelTag(labelTag);
    if (gauge) ctrl->setRemainGauge(gauge);
    mpController->addNodeToFieldLayer(ctrl, -1);
    return true;
}

bool ObjLocator::putTouchCtrl(BldgTouchBase* ctrl, const engine::Rect& rect, int kind, int buildingID) {
    if (!ctrl) return false;
    setBaseParam(ctrl, rect, mpController->getChrNodeTag());
    mpController->addNodeToFieldLayer(ctrl, -1);
    // A negative kind places the control without recording it as a building's; locateBldgTouchCtrl
    // uses this for the friends' laboratories.
    if (kind >= 0) mpController->setBldgTouchCtrlPtr(kind, buildingID, ctrl);
    return true;
}

// The node is made and reported to the skits whether or not the worker is hired; hiring decides
// just the visibility.
ChrNode* ObjLocator::locateWorkerC(ECsltWorkerFlag kind, const char* model, const char* anm, const engine::Point& base,
                                   const engine::Point& offset, bool faceLeft, bool randomFrame, int equipIndex) {
    if (!model) return nullptr;
    AEAnm::CreateInfo request;
    request.setModelName(model);
    request.addEquipItem("Main", equipIndex);
    ChrNode* worker = mpController->createChrNode(base + offset, request, true, ChrNode::BUBBLE_NOTICE);
    if (!worker) return nullptr;
    mpController->addNodeToFieldLayer(worker, -1);
    mpController->addWorkerNodeTag(kind, worker->getTag());
    PlayerInfo* player = GetCurrentPlayerInfo();
    const bool hired = player && player->mCastleInfo.getWorkerFlag(kind);
    // No player counts as not hired. CST_EGG is shown in either case.
    worker->setVisible(hired || std::string(model) == "CST_EGG");
    if (faceLeft) worker->setDir(-1);
    if (AEAnm::ChrNode* body = worker->getAnmNode()) {
        if (anm) body->tryAnm(anm);
        if (randomFrame) body->setRandomFrame();
    }
    SkitManager& skits = mpController->getSkitManager();
    // The model name is the key here, so several workers with one model, such as the vault's
    // CST_BLD, share it; locateVaultWorkers therefore adds a separate name for some of them. The
    // position is the one at this moment, and a later move has to be reported anew.
    skits.setWorkerTag(model, worker->getTag());
    skits.setWorkerCrtPos(model, worker->getPosition());
    return worker;
}

// A guard is two nodes: a hidden model and a GuardCtrl that is given the model's tag, or 0 if
// there is no model. The skits get the model, raised by kGuardModelRise, while the control stays
// at the given point.
void ObjLocator::locateGuard(GuardInfo* guard, int type, const engine::Point& point, bool flag) {
    AEAnm::CreateInfo request;
    request.setModelName("CST_GRD");
    request.addEquipItem("Main", 1);
    const engine::Point at(point.x, point.y + kGuardModelRise);
    int anmTag = 0;
    if (AEAnm::ChrNode* model = AEAnm::ChrNode::createUnit(request)) {
        anmTag = mpController->getChrNodeTag();
        model->setTag(anmTag);
        model->setPosition(at);
        model->setVisible(false);
        mpController->addNodeToFieldLayer(model, ObjNode::calcZOrder(at.y));
        SkitManager& skits = mpController->getSkitManager();
        // Any type other than the vault's counts as the food storage's guard.
        const int actor = type == GuardCtrl::kTypeVault ? kVaultGuardActor : kStorageGuardActor;
        skits.setWorkerTag(actor, anmTag);
        skits.setWorkerCrtPos(actor, at);
    }
    GuardCtrl* ctrl = GuardCtrl::create(*mpController, guard, type);
    if (!ctrl) return;
    const int tag = mpController->getChrNodeTag();
    ctrl->setTag(tag);
    ctrl->setPosition(point);
    ctrl->setAnmNodeTag(anmTag);
    // Relative to the control, so it does not depend on the guard's point.
    ctrl->getChildNode()->setPosition(engine::Point(0.f, kGuardChildRise));
    ctrl->setFlag(flag);
    mpController->addNodeToFieldLayer(ctrl, ObjNode::calcZOrder(point.y));
    mpController->addGuardCtrlNodeTag(tag);
}

}  // namespace CslTown
