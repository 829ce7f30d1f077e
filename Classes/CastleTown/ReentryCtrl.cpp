/*
 * Advances a small state machine once per frame: the first update closes and flushes the request
 * queue, the following ones wait for it, and the last leaves the scene. The virtual changeScene
 * alone decides the destination.
 */
#include "CastleTown/ReentryCtrl.h"

#include "CastleTown/CastleTownMain.h"
#include "CastleTown/MainController.h"
#include "GUI/WaitingMark.h"
#include "engine/scene/Director.h"

namespace CslTown {

bool ReentryCtrl::initWithColor(const engine::Color4B& color) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (!engine::LayerColor::initWithColor(color, win.width, win.height)) return false;
    setTouchMode(engine::TouchMode::ONE_BY_ONE);
    setVisible(true);
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

void ReentryCtrl::update(float) {
    MainController* town = MainController::mpInstance;
    if (mStep == kStepStart) {
        if (town) {
            town->setEnableActCmdMgr(false);
            town->sendActCmdForce();
        }
        WaitingMark::waitOn();
        mStep = kStepWait;
    } else if (mStep == kStepWait) {
        // Returning keeps the step at waiting, so the question is asked again next frame. Without
        // a town there is nothing to wait for.
        if (town && town->isActCmdSending()) return;
        WaitingMark::waitOff();
        // Set before the change, so a further update cannot start it twice.
        mStep = kStepDone;
        changeScene();
    }
}

void ReentryCtrl::changeScene() {
    if (CastleTownMain* main = CastleTownMain::mpInstance) main->reentry(true, mbResetTutorial);
}

void MainteEntryCtrl::changeScene() {
    if (CastleTownMain* main = CastleTownMain::mpInstance) main->changeMainteScene(true);
}

void EntrySceneEntryCtrl::changeScene() {
    if (CastleTownMain* main = CastleTownMain::mpInstance) main->changeEntryScene(true);
}

}  // namespace CslTown
