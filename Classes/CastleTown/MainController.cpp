#include "CastleTown/MainController.h"

#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/HTTPDataMediator.h"

namespace CslTown {

MainController::MainController() : Singleton<MainController>(this) {}

MainController::~MainController() {
    engine::safeRelease(mpActCmdMgr);
    engine::safeRelease(mpGUILayer);
}

void MainController::setGUILayer(engine::Node* layer) { engine::safeAssign(mpGUILayer, layer); }

void MainController::addNodeToGUILayer(engine::Node* node) {
    if (mpGUILayer && node) mpGUILayer->addChild(node);
}

MainController* MainController::create() {
    // A controller of an earlier town may still be owned by its scene: it is
    // unregistered, not deleted under its parent.
    Singleton<MainController>::mpInstance = nullptr;
    auto* controller = new MainController();
    if (!controller->init()) {
        delete controller;
        return nullptr;
    }
    controller->autorelease();
    return controller;
}

bool MainController::init() {
    if (!engine::Layer::init()) return false;
    ActCmdMgr* queue = ActCmdMgr::create();
    if (!queue) return false;
    engine::safeAssign(mpActCmdMgr, queue);
    addChild(queue);
    HTTPDataMediator::setResultDelegate(this);
    return true;
}

void MainController::onErrRetryMax(EPhpErrCode) {
    if (mpActCmdMgr) mpActCmdMgr->clearStatusForError();
}

void MainController::addActCmd(const ActCmdBase& cmd) {
    if (mpActCmdMgr) mpActCmdMgr->add(cmd);
}

void MainController::sendActCmdForce() {
    if (mpActCmdMgr) mpActCmdMgr->sendImmediately();
}

const Util::DateTime& MainController::getVServerTime() const { return HTTPDataMediator::getVirtualServerTime(); }

TrainingCtrl* MainController::getTrainingCtrl(int unitID) const {
    for (const auto& ctrl : mTrainingCtrls)
        if (ctrl->getUnitID() == unitID) return ctrl.get();
    return nullptr;
}

TrainingCtrl* MainController::addTrainingCtrl(int unitID) {
    mTrainingCtrls.push_back(std::make_unique<TrainingCtrl>(unitID));
    return mTrainingCtrls.back().get();
}

void MainController::requestFieldBadgeCount(bool force) {
    const Util::DateTime& now = getVServerTime();
    if (!force && mFieldBadgeRequested && static_cast<int64_t>(now.mPassedSec) - mLastFieldBadgeRequest.mPassedSec < 180)
        return;
    mFieldBadgeRequested = true;
    mLastFieldBadgeRequest = now;
    ++mFieldBadgeRequests;
}

void MainController::setWarningText(const char* text, float seconds, const engine::Color3B& colour) {
    mWarningText = text ? text : "";
    mWarningSeconds = seconds;
    mWarningColour = colour;
}

}  // namespace CslTown
