/*
 * Keeps one retained screen and polls the frame's back and close buttons for controllers that
 * bring their own modes. enterFirstMode() starts the per-frame update, which turns a pushed button
 * into a target through frameTargets() and passes it to setMode().
 */
#include "CastleTown/FrameScreenCtrl.h"

#include "CastleTown/CslTownBasisWindow.h"
#include "GUI/GUIBase.h"
#include "GUI/InputManager.h"
#include "Util/Sound/SoundManager.h"

namespace CslTown {

FrameScreenCtrl::~FrameScreenCtrl() { engine::safeRelease(mpCurrentUI); }

bool FrameScreenCtrl::initOnFrame() { return CslTownBasisWindow::mpInstance && engine::Node::init(); }

void FrameScreenCtrl::enterFirstMode(int mode) {
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->open(true, true, true);
    setMode(mode, 0);
    scheduleUpdate();
}

void FrameScreenCtrl::releaseGUI() {
    if (!mpCurrentUI) return;
    // The controller's own reference keeps the screen alive through the removal and is dropped
    // only afterwards.
    if (mpCurrentUI->getParent()) mpCurrentUI->removeFromParent();
    engine::safeRelease(mpCurrentUI);
}

void FrameScreenCtrl::show(GUIBase* screen) { engine::safeAssign(mpCurrentUI, screen); }

void FrameScreenCtrl::setBackCloseEnable(bool back, bool close) {
    mbBackEnable = back;
    mbCloseEnable = back;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setBackCloseEnabled(back, close);
}

void FrameScreenCtrl::playMusic(void (Sound::SoundManager::*play)()) {
    if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) (sound->*play)();
}

void FrameScreenCtrl::update(float dt) {
    engine::Node::update(dt);
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    int back = 0;
    int close = 0;
    if (mMode == 0 || !frame || mbLeft || !frameTargets(back, close)) return;
    int target = 0;
    // Back wins when both buttons are pushed in the same frame.
    if (mbBackEnable && frame->isBackPushed()) {
        target = back;
    } else if (mbCloseEnable && frame->isClosePushed()) {
        // Set before setMode(), because a leaving controller reads it to tell close from back.
        mbClosedByClose = true;
        target = close;
    } else {
        return;
    }
    setMode(target, 0);
    if (InputManager* input = InputManager::getInstance()) input->clearLastReleased();
    // Looked up again because setMode() may have closed the frame.
    if (CslTownBasisWindow* live = CslTownBasisWindow::mpInstance) live->clearPushed();
}

}  // namespace CslTown
