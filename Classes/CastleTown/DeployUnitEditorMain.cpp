#include "CastleTown/DeployUnitEditorMain.h"

#include "BattleEntry/AuiLobbyRecords.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/DeployUnit.h"
#include "CastleTown/MainController.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/WaitingMark.h"
#include "Util/Sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace DeployUnit {

namespace {
// The view kind of the player's own placement.
constexpr int kOwnViewKind = 1;

Sound::SoundManager* sound() { return Singleton<Sound::SoundManager>::mpInstance; }
}  // namespace

EditorMain* EditorMain::create() {
    auto* editor = new EditorMain();
    if (!editor->init()) {
        delete editor;
        return nullptr;
    }
    editor->autorelease();
    return editor;
}

bool EditorMain::init() {
    if (!engine::Layer::init()) return false;
    setName("DeployUnitEditor");
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(kTitleIcon, kTitleText, nullptr);
    showPlacement();
    scheduleUpdate();
    return true;
}

EditorMain::~EditorMain() {
    if (mbBusy) WaitingMark::waitOff();
    if (mpPlacement) {
        mpPlacement->removeFromParent();
        mpPlacement->release();
    }
}

void EditorMain::showPlacement() {
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    engine::Node* back = frame ? frame->getBackgroundNode() : nullptr;
    if (!player || !back) return;
    CslTown::AuiGhostInfo own;
    own.mUserID = static_cast<int>(CslTown::GetCurrentUserID());
    own.mName = CslTown::GetCurrentUserName();
    own.mDefenseUnits = player->mDefenseData;
    mpPlacement = createEnemyDefenseNode(kOwnViewKind, own);
    if (!mpPlacement) return;
    mpPlacement->retain();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    mpPlacement->setPosition(engine::Point(win.width / 2.f, win.height / 2.f));
    back->addChild(mpPlacement);
}

void EditorMain::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    mbEntered = true;
}

bool EditorMain::isWaitingPhp() {
    CslTown::MainController* town = CslTown::MainController::mpInstance;
    return town && (town->isActCmdSending() || town->getActCmdCount() > 0);
}

void EditorMain::update(float) {
    if (!mbEntered || isEnd()) return;
    updateUI();
    updateStep();
}

void EditorMain::updateUI() {
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    if (!frame || mStep >= STEP_LEAVE || mNextStep >= STEP_LEAVE) return;
    if (frame->isBackPushed()) {
        frame->clearPushed();
        mNextStep = STEP_LEAVE;
    } else if (frame->isClosePushed()) {
        frame->clearPushed();
        mNextStep = STEP_LEAVE;
        mbEndByClose = true;
    }
}

void EditorMain::updateStep() {
    if (mNextStep != 0) {
        mStep = mNextStep;
        mNextStep = 0;
    }
    switch (mStep) {
        case STEP_MUSIC:
            if (Sound::SoundManager* s = sound()) s->playBriefingBGM();
            mNextStep = STEP_WAIT_QUEUE;
            return;
        case STEP_WAIT_QUEUE:
        case STEP_LEAVE: {
            // What the town still has out goes first, under the busy mark.
            const bool waiting = isWaitingPhp();
            if (waiting != mbBusy) {
                if (waiting) WaitingMark::waitOn();
                else WaitingMark::waitOff();
                mbBusy = waiting;
            }
            if (waiting) return;
            if (mStep == STEP_WAIT_QUEUE) {
                mNextStep = STEP_VIEW;
                return;
            }
            if (Sound::SoundManager* s = sound()) s->playTownBGM();
            if (CslTown::MainController* town = CslTown::MainController::mpInstance) town->refreshFieldBadge();
            engine::log("DeployUnit: the defence editor ends (%s)", mbEndByClose ? "close" : "back");
            mStep = STEP_END;
            return;
        }
        default: return;
    }
}

}  // namespace DeployUnit
