#include "CastleTown/CastleTownMain.h"

#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/MainController.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

int CastleTownMain::msEntryUISituation = 0;
bool CastleTownMain::msbReplaceFromBattle = false;
uint64_t CastleTownMain::msEntryChatID = 0;

namespace {
const bool kArrivalResetRegistered = (engine::registerStateReset("CastleTownMain arrival",
                                                                 [] {
                                                                     CastleTownMain::msEntryUISituation = 0;
                                                                     CastleTownMain::msbReplaceFromBattle = false;
                                                                     CastleTownMain::msEntryChatID = 0;
                                                                 }),
                                      true);
}  // namespace

engine::Scene* CastleTownMain::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (CastleTownMain* layer = create()) scene->addChild(layer);
    return scene;
}

CastleTownMain* CastleTownMain::create() {
    // The main layer of an earlier town may still be owned by its scene: it is
    // unregistered, not deleted under its parent.
    Singleton<CastleTownMain>::mpInstance = nullptr;
    auto* layer = new CastleTownMain();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool CastleTownMain::init() {
    (void)kArrivalResetRegistered;
    if (!engine::LayerColor::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    mTouchesController.init(engine::Rect(0.f, 0.f, win.width, win.height), engine::Rect(0.f, 0.f, win.width, win.height));
    mpFieldLayer = engine::Layer::create();
    mpGUILayer = engine::Layer::create();
    mpController = CslTown::MainController::create();
    if (!mpFieldLayer || !mpGUILayer || !mpController) return false;
    addChild(mpFieldLayer, 0);
    addChild(mpGUILayer, 1);
    addChild(mpController);
    mpController->init(mpFieldLayer, mpGUILayer);
    mpController->setupTown();
    mpController->setupUI();
    setTouchEnabled(true);
    scheduleUpdate();
    engine::log("CastleTownMain: the town opens");
    return true;
}

void CastleTownMain::update(float dt) {
    mTouchesController.update(dt);
    if (mpController) mpController->update(dt);
}

void CastleTownMain::ccTouchesBegan(const engine::TouchList& touches, engine::Event*) {
    mTouchesController.beganSet(touches);
}

void CastleTownMain::ccTouchesMoved(const engine::TouchList& touches, engine::Event*) {
    mTouchesController.movedSet(touches);
}

void CastleTownMain::ccTouchesEnded(const engine::TouchList& touches, engine::Event*) {
    mTouchesController.endedSet(touches);
    if (!mpController || !mpFieldLayer || !mTouchesController.isTapped()) return;
    engine::Point picture;
    mTouchesController.getTapPicturePoint(picture);
    mpController->touchEnded(picture);
}

void CastleTownMain::ccTouchesCancelled(const engine::TouchList& touches, engine::Event*) {
    mTouchesController.endedSet(touches);
}

void CastleTownMain::reentry(bool atOnce, bool /*resetTutorial*/) {
    ++mReentries;
    mLastReentryAtOnce = atOnce;
}

void CastleTownMain::reentryDialogCallback(UIDialogBase::EDialogButton) {
    if (CslTown::MainController* town = CslTown::MainController::mpInstance) {
        if (CslTown::ActCmdMgr* queue = town->getActCmdMgr()) {
            queue->setEnable(false);
            queue->sendImmediately();
        }
    }
    reentry(false, false);
}
